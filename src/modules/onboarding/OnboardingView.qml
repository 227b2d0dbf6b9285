pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

PageFrame {
    id: page
    required property OnboardingController controller
    // What screen readers call the page.
    title: "OnboardingView"

    SwipeView {
        id: pages
        objectName: "onboardingPages"
        anchors.fill: parent
        focus: true
        Accessible.name: LocService.Acc_Pages
        Keys.onLeftPressed: pages.decrementCurrentIndex()
        Keys.onRightPressed: pages.incrementCurrentIndex()

        Repeater {
            model: ["red", "blue", "green"]
            delegate: Rectangle {
                required property string modelData
                required property int index
                color: modelData
                Accessible.role: Accessible.Pane
                Accessible.name: LocService.Acc_PageF(String(index + 1))
            }
        }
    }
}
