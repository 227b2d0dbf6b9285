pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// One element of a phrase: fixed text, or a gap the learner fills by tapping it (or pressing
// Enter or Space on it) with a tile selected.
AbstractButton {
    id: element
    required property var face
    // A delegate about to go while a shorter phrase replaces a longer one reads past its end.
    readonly property var look: face ?? ({ text: "", isGap: false, isSolved: true, textColor: "black",
                                            background: "transparent", borderWidth: 0, accessibleName: "" })
    // A fixed text longer than the line wraps within it.
    property real lineWidth: implicitWidth
    signal chosen()

    // Fixed text and gaps are boxes of one height, so a line's elements stand centred on it; the
    // insets keep 4 free above and below the box.
    topInset: 4
    bottomInset: 4
    topPadding: 7
    bottomPadding: 7
    leftPadding: look.isGap ? 6 : 0
    rightPadding: look.isGap ? 6 : 0
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    width: Math.min(implicitWidth, lineWidth)
    // A gap at the very start leaves an empty fixed text before it, which takes no place.
    visible: look.isGap || look.text !== ""
    // Gaps take the focus, filled or not, so that filling one never pulls the focus away; a
    // filled gap ignores taps.
    focusPolicy: look.isGap ? Qt.StrongFocus : Qt.NoFocus
    // Fixed text is read as text, not as a button: screen readers take a control's role from its
    // type, so the button steps aside and its label speaks.
    Accessible.ignored: !look.isGap
    Accessible.name: look.accessibleName
    // A filled gap keeps its name; filled is its state, and the announcer reads the phrase anew.
    Accessible.checkable: look.isGap
    Accessible.checked: look.isGap && look.isSolved
    Accessible.onPressAction: element.chosen()
    onClicked: element.chosen()
    Keys.onReturnPressed: element.chosen()
    Keys.onEnterPressed: element.chosen()

    background: Rectangle {
        color: element.look.background
        border.width: element.visualFocus ? 3 : element.look.borderWidth
        border.color: element.visualFocus ? Theme.accentColor : "black"
        radius: 3
    }
    contentItem: Label {
        text: element.look.text
        color: element.look.textColor
        font.pixelSize: 25
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        Accessible.ignored: element.look.isGap
        Accessible.name: element.look.accessibleName
    }
}
