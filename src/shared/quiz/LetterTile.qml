pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// One letter tile drawn from a TileFace: its text in its letter colour, white with a black edge
// while it waits, grey once placed (it keeps its place).
AbstractButton {
    id: tile
    required property var face
    signal chosen()

    implicitWidth: Math.max(36, contentItem.implicitWidth + 16)
    implicitHeight: contentItem.implicitHeight + 4
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: face.accessibleName
    Accessible.onPressAction: tile.chosen()
    onClicked: tile.chosen()
    Keys.onReturnPressed: tile.chosen()
    Keys.onEnterPressed: tile.chosen()

    background: Rectangle {
        color: tile.pressed ? Qt.darker(tile.face.background, 1.1) : tile.face.background
        border.width: tile.visualFocus ? 3 : tile.face.borderWidth
        border.color: tile.visualFocus ? Theme.accentColor : "black"
        radius: 2
    }
    contentItem: Label {
        text: tile.face.text
        color: tile.face.textColor
        font.pixelSize: 20
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
}
