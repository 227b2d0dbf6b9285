pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// The interface language dialog of the settings screen: the two flags on a white panel. A tap
// outside closes it without a change.
Dialog {
    id: dialog
    objectName: "languageDialog"
    property var result

    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    title: LocService.Config_ChooseUILang
    Accessible.role: Accessible.Dialog
    Accessible.name: title

    background: Rectangle {
        color: "white"
        radius: 8
    }

    contentItem: Item {
        implicitWidth: flags.implicitWidth + 32
        implicitHeight: flags.implicitHeight + 16
        FlagRow {
            id: flags
            anchors.centerIn: parent
            onChosen: {
                dialog.result = true
                dialog.close()
            }
        }
    }

}
