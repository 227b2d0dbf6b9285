pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

PageFrame {
    id: page
    required property NotFoundController controller
    // What screen readers call the page.
    title: "Not found"

    Column {
        anchors.centerIn: parent
        spacing: 16
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200
            height: 200
            fillMode: Image.PreserveAspectFit
            source: "qrc:/assets/images/logo/wl_logo.png"
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "NOT FOUND something"
            font.pixelSize: 18
        }
    }
}
