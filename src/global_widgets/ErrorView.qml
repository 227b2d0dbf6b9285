pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// Stands in for a screen that could not be built: the error's text and a way back.
Rectangle {
    id: root
    required property string message
    color: Theme.errorScreenColor

    Column {
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 16
        Label {
            width: parent.width
            text: root.message
            color: "white"
            font.pixelSize: 30
            font.bold: true
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        IconButton {
            anchors.horizontalCenter: parent.horizontalCenter
            iconName: "arrow_back"
            iconSize: 40
            color: "white"
            accessibleName: LocService.Acc_Back
            onActivated: Navigator.back()
        }
    }
}
