pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Wordlane

// The endless spinner a screen shows while its content loads.
Item {
    BusyIndicator {
        anchors.centerIn: parent
        running: true
        Material.accent: Theme.spinnerColor
        Accessible.name: LocService.Acc_Loading
    }
}
