pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// One letter tile drawn from a TileFace: its text in its letter colour, white with a black edge
// while it waits, grey once placed (it keeps its place).
AbstractButton {
    id: tile
    required property var face
    // A delegate about to go while a shorter word replaces a longer one reads past its end.
    readonly property var look: face ?? ({ text: "", textColor: "black", background: "white", borderWidth: 1,
                                            isUsed: false, isSelected: false, accessibleName: "" })
    property int fontSize: 20
    signal chosen()

    implicitWidth: Math.max(36, contentItem.implicitWidth + 16)
    implicitHeight: contentItem.implicitHeight + 4
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: look.accessibleName
    // Chosen and placed are states: the name stays while the learner works on the tile.
    Accessible.selectable: true
    Accessible.selected: look.isSelected
    Accessible.checkable: true
    Accessible.checked: look.isUsed
    Accessible.onPressAction: tile.chosen()
    onClicked: tile.chosen()
    Keys.onReturnPressed: tile.chosen()
    Keys.onEnterPressed: tile.chosen()

    background: Rectangle {
        color: tile.pressed ? Qt.darker(tile.look.background, 1.1) : tile.look.background
        border.width: tile.visualFocus ? 3 : tile.look.borderWidth
        border.color: tile.visualFocus ? Theme.accentColor : "black"
        radius: 2
    }
    contentItem: Label {
        text: tile.look.text
        color: tile.look.textColor
        font.pixelSize: tile.fontSize
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
}
