pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Wordlane

// The purple app bar with a white, centred title and, above the bottom screen, a back button.
ToolBar {
    id: bar
    property string title
    property bool showBack: Navigator.depth > 1
    default property alias actions: actionRow.data
    // The bar's shadow; a screen whose body continues the bar's colour line sets 0.
    property int elevation: 8

    Material.background: Theme.appBarColor
    Material.foreground: Theme.appBarForeground
    Material.elevation: bar.elevation
    height: 56

    IconButton {
        id: backButton
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        visible: bar.showBack
        iconName: "arrow_back"
        color: Theme.appBarForeground
        accessibleName: LocService.Acc_Back
        onActivated: Navigator.back()
    }

    Label {
        anchors.centerIn: parent
        width: parent.width - 2 * Math.max(backButton.width, actionRow.width) - 16
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: bar.title
        color: Theme.appBarForeground
        font.pixelSize: 20
        font.weight: Font.Medium
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
    }
}
