pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

PageFrame {
    id: page
    required property AboutController controller
    // What screen readers call the page.
    title: LocService.About_Page

    Column {
        anchors.centerIn: parent
        width: parent.width - 40
        spacing: 8

        Label {
            objectName: "aboutCreated"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: LocService.About_Created
        }
        Label {
            objectName: "aboutMoreInfo"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: LocService.About_MoreInfo
        }
        AbstractButton {
            id: link
            objectName: "aboutLink"
            anchors.horizontalCenter: parent.horizontalCenter
            padding: 16
            focusPolicy: Qt.StrongFocus
            contentItem: Label {
                text: page.controller.siteName
                color: "blue"
                font.underline: true
            }
            background: Rectangle {
                color: link.visualFocus ? "#1A0000FF" : "transparent"
                radius: 4
            }
            Accessible.role: Accessible.Link
            Accessible.name: page.controller.siteName
            Accessible.onPressAction: page.controller.OpenSite()
            Keys.onReturnPressed: page.controller.OpenSite()
            Keys.onEnterPressed: page.controller.OpenSite()
            onClicked: page.controller.OpenSite()
        }
    }
}
