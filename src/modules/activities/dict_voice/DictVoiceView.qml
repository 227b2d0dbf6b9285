pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

Page {
    id: page
    required property DictVoiceController controller
    title: page.controller.upperTitle
    objectName: "dictVoiceView"
    focus: true

    header: AppBar {
        title: page.title
    }

    StackView.onActivated: if (Navigator.openPopupCount === 0) forceActiveFocus()

    LoadingDataIndicator {
        anchors.fill: parent
        visible: page.controller.isLoading
    }

    Label {
        objectName: "notWork"
        anchors.fill: parent
        anchors.margins: 16
        visible: !page.controller.isLoading
        text: LocService.Com_NotSupportFeature
        font.pixelSize: 35
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
