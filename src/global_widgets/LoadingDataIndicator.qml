pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Wordlane

// The endless spinner a screen shows while its content loads. It turns only while it can be
// seen and no dialog or sheet covers the screen: a spinner that keeps turning where nobody looks
// has the whole window redrawn at every frame.
Item {
    BusyIndicator {
        id: spinner
        anchors.centerIn: parent
        running: spinner.visible && Navigator.openPopupCount === 0
        Material.accent: Theme.spinnerColor
        Accessible.name: LocService.Acc_Loading
    }
}
