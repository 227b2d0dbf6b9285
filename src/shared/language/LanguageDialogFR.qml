pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// The first-run language dialog: a white card with a black frame and the logo standing over its
// top edge. A flag or a tap outside closes it; only a flag changes the language.
Popup {
    id: dialog
    objectName: "languageDialogFR"
    property var result
    readonly property string accessibleName: LocService.Config_ChooseUILang

    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: 300
    height: 350 + 30
    padding: 0

    background: Item {}

    // The children below fill the popup's own content item; declared here rather than as a
    // contentItem so their ids do not force that deferred property to be built early.
    Rectangle {
        id: card
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 350
        color: "white"
        border.color: "black"
        border.width: 3
        radius: 30

        Column {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 50
            spacing: 20
            Label {
                objectName: "languageDialogTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                width: card.width - 40
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: LocService.Config_ChooseUILang
                color: "black"
                font.pixelSize: 18
            }
            FlagRow {
                id: flags
                anchors.horizontalCenter: parent.horizontalCenter
                onChosen: {
                    dialog.result = true
                    dialog.close()
                }
            }
        }
    }

    // Sticks out over the card's top edge.
    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 0
        width: 150
        height: 150
        fillMode: Image.PreserveAspectFit
        source: "qrc:/assets/images/logo/wl_logo.png"
        Accessible.ignored: true
    }
}
