pragma ComponentBehavior: Bound
import QtQuick
import Wordlane
import QtQuick.Controls
import QtQuick.Layouts

// One entry of the activity chooser: its picture, title and a line about it.
// An AbstractButton, not a delegate: screen readers take a control's role from its type.
AbstractButton {
    id: tile
    property string title
    property string subtitle
    property url image

    focusPolicy: Qt.StrongFocus
    padding: 12
    Accessible.role: Accessible.Button
    hoverEnabled: true
    background: Rectangle {
        color: tile.down ? "#1f000000" : tile.visualFocus ? "#14000000" : tile.hovered ? "#0a000000" : "transparent"
    }
    Accessible.name: title + ". " + subtitle
    Accessible.onPressAction: tile.clicked()
    Keys.onReturnPressed: tile.clicked()
    Keys.onEnterPressed: tile.clicked()

    contentItem: RowLayout {
        spacing: 16

        Image {
            Layout.preferredWidth: 56
            Layout.preferredHeight: 56
            source: tile.image
            sourceSize.width: 112
            sourceSize.height: 112
            fillMode: Image.PreserveAspectFit
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: tile.title
                font.pixelSize: 22
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                text: tile.subtitle
                color: "#616161"
                wrapMode: Text.Wrap
            }
        }
    }
}
