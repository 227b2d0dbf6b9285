pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlane

// The automatic mode's parameters. Every change is stored at once; "Let's go" closes it.
Popup {
    id: dialog
    objectName: "autoParamsDialog"
    property var result
    readonly property string accessibleName: LocService.Dict_Auto_Params
    readonly property var config: Services.config

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: Overlay.overlay
    width: 300
    height: Math.min((parent ? parent.height : 600) - 100, 500)
    padding: 0
    topMargin: 50
    bottomMargin: 50
    background: Rectangle {
        color: "white"
        radius: 30
        border.width: 3
        border.color: Theme.accentColor
    }

    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        y: -75
        height: 150
        width: 150
        fillMode: Image.PreserveAspectFit
        source: "qrc:/assets/images/logo/wl_logo.png"
        Accessible.ignored: true
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 80
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.bottomMargin: 16
        spacing: 8

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: LocService.Dict_Auto_Params
            font.pixelSize: 18
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: availableWidth

            ColumnLayout {
                width: parent.width
                spacing: 6

                Label { Layout.fillWidth: true; wrapMode: Text.Wrap; text: LocService.Dict_Auto_First }
                QuantityButton {
                    objectName: "firstCounter"
                    Layout.alignment: Qt.AlignHCenter
                    label: LocService.Dict_Auto_First
                    value: dialog.config.AutoFirstTime
                    store: function(v) { dialog.config.AutoFirstTime = v; return dialog.config.AutoFirstTime }
                }
                Label { Layout.fillWidth: true; wrapMode: Text.Wrap; text: LocService.Dict_Auto_Second }
                QuantityButton {
                    objectName: "secondCounter"
                    Layout.alignment: Qt.AlignHCenter
                    label: LocService.Dict_Auto_Second
                    value: dialog.config.AutoSecondtTime
                    store: function(v) { dialog.config.AutoSecondtTime = v; return dialog.config.AutoSecondtTime }
                }
                // The English word again, after its translation: named so, on screen as for
                // screen readers, so that it is not taken for the first row.
                Label { objectName: "thirdLabel"; Layout.fillWidth: true; wrapMode: Text.Wrap; text: LocService.Acc_ThirdRepeat }
                QuantityButton {
                    objectName: "thirdCounter"
                    Layout.alignment: Qt.AlignHCenter
                    label: LocService.Acc_ThirdRepeat
                    value: dialog.config.AutoThirdTime
                    store: function(v) { dialog.config.AutoThirdTime = v; return dialog.config.AutoThirdTime }
                }
                Label { Layout.fillWidth: true; wrapMode: Text.Wrap; text: LocService.Dict_Auto_Pause }
                QuantityButton {
                    objectName: "pauseCounter"
                    Layout.alignment: Qt.AlignHCenter
                    label: LocService.Dict_Auto_Pause
                    value: Math.floor(dialog.config.AutoScrollDelaySec)
                    store: function(v) { dialog.config.AutoScrollDelay = v * 1000; return v }
                }
                Switch {
                    objectName: "shuffleSwitch"
                    Layout.fillWidth: true
                    text: LocService.Com_Shuffle
                    checked: dialog.config.IsAutoShuffle
                    Accessible.name: text
                    onToggled: { dialog.config.IsAutoShuffle = checked; Navigator.forceAppUpdate() }
                }
                Switch {
                    objectName: "rememberSwitch"
                    Layout.fillWidth: true
                    text: LocService.Com_RememberChoose
                    checked: dialog.config.IsAutoRemeber
                    Accessible.name: text
                    onToggled: { dialog.config.IsAutoRemeber = checked; Navigator.forceAppUpdate() }
                }
            }
        }

        Button {
            objectName: "goButton"
            Layout.alignment: Qt.AlignHCenter
            text: LocService.Com_Go
            highlighted: true
            focus: true
            Accessible.name: text
            onClicked: {
                dialog.result = "go"
                dialog.close()
            }
        }
    }
}
