pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// Offers newer content: keep reading from the server, or download everything for offline use.
// `result` is "download" when the learner chose the download.
BottomSheet {
    id: sheet
    objectName: "updateSheet"
    property string versions
    readonly property string accessibleName: LocService.Update_ContentVersionF(versions)

    maxHeight: 500
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    // The children below fill the popup's own content item; declared here rather than as a
    // contentItem so their ids do not force that deferred property to be built early.
    IconButton {
        id: closeButton
        objectName: "updateSheetClose"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        iconName: "cancel"
        iconSize: 40
        color: "white"
        accessibleName: LocService.Acc_Close
        onActivated: sheet.close()
    }

    Rectangle {
        id: panel
        anchors.top: closeButton.bottom
        anchors.topMargin: 4
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        color: "white"
        radius: 25
        // Square off the bottom corners.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 25
            color: "white"
        }

        Flickable {
            anchors.fill: parent
            anchors.margins: 16
            contentHeight: choices.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: choices
                width: parent.width
                spacing: 0

                Label {
                    id: versionsLabel
                    objectName: "updateSheetVersions"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: LocService.Update_ContentVersionF(sheet.versions)
                    color: "black"
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                }
                Item { width: 1; height: 10 }
                UpdateChoice {
                    objectName: "updateSheetOnline"
                    width: parent.width
                    imageSource: "qrc:/assets/images/common/com_online.png"
                    text: LocService.Update_Online
                    onClicked: sheet.close()
                }
                Item { width: 1; height: 20 }
                UpdateChoice {
                    objectName: "updateSheetDownload"
                    width: parent.width
                    imageSource: "qrc:/assets/images/common/com_download.png"
                    text: LocService.Update_Download
                    onClicked: {
                        sheet.result = "download"
                        sheet.close()
                    }
                }
            }
        }
    }
}
