pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// The frame every screen stands in: the app bar with the page's title (what screen readers call
// the page), the controls given to `barActions` at its right and whatever `barBelow` holds under
// it (the settings' tabs); the spinner while `loading`; "NO DATA" once loaded when `noData`; and,
// with `takesKeys`, the keyboard focus whenever the page comes to the front and no popup holds
// it, so that a screen's own keys work at once.
Page {
    id: frame
    property bool loading: false
    property bool noData: false
    property bool takesKeys: false
    // Home and the download screen draw their own top.
    property bool showsAppBar: true
    property alias barActions: bar.actions
    property alias barElevation: bar.elevation
    property alias barBelow: below.data

    header: Column {
        visible: frame.showsAppBar
        AppBar {
            id: bar
            width: parent.width
            title: frame.title
        }
        Column {
            id: below
            width: parent.width
        }
    }

    StackView.onActivated: if (frame.takesKeys && Navigator.openPopupCount === 0) frame.forceActiveFocus()

    LoadingDataIndicator {
        objectName: "pageLoading"
        anchors.fill: parent
        visible: frame.loading
    }

    NoData {
        anchors.fill: parent
        visible: !frame.loading && frame.noData
    }
}
