pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// The review session's page: how many words are due and the button that asks them, or when the
// next word comes due. The rounds themselves are the quizzes' own screens, opened over this one.
PageFrame {
    id: page
    required property ReviewController controller
    // What screen readers call the page.
    title: LocService.Review_Title

    Column {
        anchors.centerIn: parent
        width: parent.width - 40
        spacing: 24

        Label {
            objectName: "reviewStatus"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: 20
            text: page.controller.statusText
        }
        Button {
            objectName: "reviewStart"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.controller.canStart
            highlighted: true
            focus: true
            text: LocService.Review_Start
            Accessible.name: text
            Accessible.onPressAction: page.controller.Start()
            onClicked: page.controller.Start()
        }
    }
}
