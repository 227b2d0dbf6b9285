pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// The content download: a pulsing logo, the progress bar, the per-cent counter, the size, the
// current step and, after a failure, the retry button.
PageFrame {
    id: page
    required property UpdateContentController controller
    // What screen readers call the page.
    title: "Downloading update"
    showsAppBar: false

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 30, 500)
        spacing: 8

        Image {
            id: logo
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200
            height: 200
            fillMode: Image.PreserveAspectFit
            source: "qrc:/assets/images/logo/wl_logo.png"
            Accessible.ignored: true
            // The logo breathes while the update runs, not under a dialog.
            SequentialAnimation on scale {
                running: logo.visible && Navigator.openPopupCount === 0
                loops: Animation.Infinite
                NumberAnimation { from: 1.0; to: 0.92; duration: 900; easing.type: Easing.InOutSine }
                NumberAnimation { from: 0.92; to: 1.0; duration: 900; easing.type: Easing.InOutSine }
            }
        }

        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.title
            font.pixelSize: 30
            color: "black"
        }

        ProgressBar {
            id: bar
            objectName: "updateProgressBar"
            width: parent.width
            height: 10
            from: 0
            to: 100
            value: page.controller.progress
            Accessible.name: LocService.Acc_DownloadProgress
            background: Rectangle {
                implicitHeight: 10
                color: "#E1BEE7"
                radius: 2
            }
            contentItem: Item {
                implicitHeight: 10
                Rectangle {
                    width: bar.visualPosition * parent.width
                    height: parent.height
                    radius: 2
                    color: Theme.appBarColor
                }
            }
        }

        Item { width: 1; height: 20 }

        Label {
            id: percent
            objectName: "updatePercent"
            property real shown: page.controller.progress
            Behavior on shown { NumberAnimation { duration: 300 } }
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.controller.percentText(shown)
            font.pixelSize: 30
            font.bold: true
            color: page.controller.progressColor
        }

        Label {
            objectName: "updateMegabytes"
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.controller.megabytesText
            color: "black"
        }

        Label {
            objectName: "updateStatus"
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.controller.status
            color: "black"
        }

        Label {
            objectName: "updateFailure"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            visible: page.controller.isError
            text: page.controller.failure
            color: "#c62828"
        }

        IconButton {
            objectName: "updateRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.controller.isError
            iconName: "refresh"
            iconSize: 50
            color: "orange"
            accessibleName: LocService.Acc_Retry
            onActivated: page.controller.Retry()
        }
    }
}
