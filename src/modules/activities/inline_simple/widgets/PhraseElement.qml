pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// One element of a phrase: fixed text, or a gap the learner fills by tapping it (or pressing
// Enter or Space on it) with a tile selected.
AbstractButton {
    id: element
    required property var face
    signal chosen()

    implicitWidth: contentItem.implicitWidth + (face.isGap ? 12 : 0)
    implicitHeight: contentItem.implicitHeight + (face.isGap ? 6 : 0)
    // Only a gap that is still empty takes the focus and taps.
    focusPolicy: face.isGap && !face.isSolved ? Qt.StrongFocus : Qt.NoFocus
    enabled: face.isGap && !face.isSolved
    Accessible.role: face.isGap ? Accessible.Button : Accessible.StaticText
    Accessible.name: face.accessibleName
    Accessible.onPressAction: element.chosen()
    onClicked: element.chosen()
    Keys.onReturnPressed: element.chosen()
    Keys.onEnterPressed: element.chosen()

    background: Rectangle {
        color: element.face.background
        border.width: element.visualFocus ? 3 : element.face.borderWidth
        border.color: element.visualFocus ? Theme.accentColor : "black"
        radius: 3
    }
    contentItem: Label {
        text: element.face.text
        color: element.face.textColor
        font.pixelSize: 25
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
}
