pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// The second tab: the window's size, pixel ratio and safe area, and the speech language.
ScrollView {
    id: tab
    required property SettingsController controller
    contentWidth: availableWidth

    Column {
        objectName: "screenInfo"
        x: 16
        topPadding: 16
        spacing: 8

        Repeater {
            model: tab.controller.screenInfo
            delegate: Label {
                required property string modelData
                text: modelData
                font.pixelSize: 16
            }
        }
    }
}
