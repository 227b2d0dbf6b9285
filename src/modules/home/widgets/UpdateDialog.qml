pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// Tells that a newer desktop build exists, with its release notes. `result` is "download" when the
// learner asked for it.
Popup {
    id: dialog
    objectName: "updateDialog"
    property var result
    property string notes
    readonly property string accessibleName: LocService.Update_AppDesktopVersion

    modal: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent
    width: 300
    height: 350 + 75
    padding: 0

    background: Item {}

    // The children below fill the popup's own content item; declared here rather than as a
    // contentItem so their ids do not force that deferred property to be built early.
    Rectangle {
        id: box
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 350
        color: "white"
        border.width: 3
        border.color: "black"
        radius: 30

        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 20
            spacing: 0

            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: LocService.Update_AppDesktopVersion
                color: "black"
                font.pixelSize: 18
            }
            Item { width: 1; height: 20 }
            ScrollView {
                width: parent.width
                height: 100
                clip: true
                Label {
                    objectName: "updateNotes"
                    width: dialog.width - 60
                    wrapMode: Text.WordWrap
                    text: dialog.notes
                    color: "black"
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                Button {
                    id: download
                    objectName: "updateDownload"
                    text: LocService.Com_Download
                    palette.button: Theme.rightColor
                    palette.buttonText: "white"
                    background: Rectangle {
                        implicitWidth: 100
                        implicitHeight: 40
                        radius: 6
                        color: Theme.rightColor
                        border.width: download.visualFocus ? 2 : 0
                    }
                    contentItem: Label {
                        text: download.text
                        color: "white"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    Accessible.name: text
                    Accessible.onPressAction: download.clicked()
                    onClicked: {
                        dialog.result = "download"
                        dialog.close()
                    }
                }
                Button {
                    id: later
                    objectName: "updateLater"
                    text: LocService.Com_Later
                    background: Rectangle {
                        implicitWidth: 100
                        implicitHeight: 40
                        radius: 6
                        color: "white"
                        border.width: later.visualFocus ? 2 : 1
                        border.color: "#9E9E9E"
                    }
                    contentItem: Label {
                        text: later.text
                        color: "black"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    Accessible.name: text
                    Accessible.onPressAction: later.clicked()
                    onClicked: dialog.close()
                }
            }
        }
    }
    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 0
        width: 150
        height: 150
        fillMode: Image.PreserveAspectFit
        source: "qrc:/assets/images/logo/wl_logo.png"
        Accessible.ignored: true
    }
    onOpened: download.forceActiveFocus()
}
