pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// The interface language dialog of the settings screen: the title and the two flags on a white
// panel. A tap outside closes it without a change.
Popup {
    id: dialog
    objectName: "languageDialog"
    property var result
    readonly property string accessibleName: LocService.Config_ChooseUILang

    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    padding: 20

    background: Rectangle {
        color: "white"
        radius: 8
    }

    contentItem: Column {
        spacing: 16
        Label {
            objectName: "languageDialogTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: LocService.Config_ChooseUILang
            color: "black"
            font.pixelSize: 18
            font.weight: Font.Medium
        }
        FlagRow {
            anchors.horizontalCenter: parent.horizontalCenter
            onChosen: {
                dialog.result = true
                dialog.close()
            }
        }
    }
}
