pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Wordlane

// The settings screen: the settings list and, on the second tab, facts about the window.
PageFrame {
    id: page
    required property SettingsController controller
    // What screen readers call the page.
    title: LocService.Config_Page
    objectName: "settingsView"

    barBelow: TabBar {
        id: tabs
        objectName: "settingsTabs"
        width: parent.width
        currentIndex: swipe.currentIndex
        Material.background: Theme.appBarColor
        Material.accent: "white"

        SettingsTabButton {
            objectName: "tabCommon"
            text: LocService.Com_Common
            iconName: "settings"
        }
        SettingsTabButton {
            objectName: "tabInfo"
            text: LocService.Com_Info
            iconName: "devices"
        }
    }

    background: Rectangle {
        color: "#F5F5F5"
    }

    SwipeView {
        id: swipe
        objectName: "settingsSwipe"
        anchors.fill: parent
        // The tabs switch the pages; Tab goes straight to the rows inside them.
        focusPolicy: Qt.NoFocus
        activeFocusOnTab: false
        currentIndex: tabs.currentIndex
        clip: true

        SettingsTab {
            controller: page.controller
        }
        ScreenInfoTab {
            controller: page.controller
        }
    }
}
