pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// A tab of the settings screen: an icon over its name, white when selected and dimmer otherwise.
TabButton {
    id: tabButton
    property string iconName

    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Accessible.onPressAction: tabButton.clicked()
    Keys.onReturnPressed: tabButton.clicked()
    Keys.onEnterPressed: tabButton.clicked()

    contentItem: Column {
        spacing: 2
        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: tabButton.iconName
            color: tabButton.checked ? "white" : "#B3FFFFFF"
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: tabButton.text
            color: tabButton.checked ? "white" : "#B3FFFFFF"
            font.pixelSize: 14
        }
    }
}
