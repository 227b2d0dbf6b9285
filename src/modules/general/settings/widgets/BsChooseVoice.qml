pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlane

// The voice chooser: one row per voice with its flag, a play button that previews it and a check
// button that chooses it. Closes with the chosen row as its result, or with none when cancelled.
BottomSheet {
    id: sheet
    required property SettingsController controller
    required property string title
    // What screen readers call the sheet.
    readonly property string accessibleName: title

    objectName: "voiceSheet"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        IconButton {
            objectName: "voiceSheetCancel"
            Layout.alignment: Qt.AlignRight
            iconName: "cancel"
            iconSize: 40
            color: "white"
            accessibleName: LocService.Acc_Cancel
            onActivated: sheet.close()
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: "white"

            ColumnLayout {
                anchors.fill: parent
                anchors.topMargin: 16
                spacing: 8

                Label {
                    objectName: "voiceSheetTitle"
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    text: sheet.title
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                }

                ListView {
                    id: voiceList
                    objectName: "voiceList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: sheet.controller.voiceRows
                    ScrollBar.vertical: ScrollBar {}
                    // The list opens on the voice in use, marked.
                    currentIndex: sheet.controller.chosenVoiceRow
                    Component.onCompleted: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Center)

                    delegate: ItemDelegate {
                        id: voiceRow
                        required property var modelData
                        required property int index
                        objectName: "voiceRow_" + index
                        width: ListView.view.width
                        focusPolicy: Qt.NoFocus
                        highlighted: modelData.isChosen
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.isChosen ? LocService.Acc_ChosenF(modelData.accessibleName)
                                                            : modelData.accessibleName

                        contentItem: RowLayout {
                            spacing: 12
                            Image {
                                objectName: "voiceFlag"
                                Layout.preferredWidth: 50
                                Layout.preferredHeight: 50
                                source: voiceRow.modelData.flag
                                sourceSize.width: 100
                                sourceSize.height: 100
                                fillMode: Image.PreserveAspectFit
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label {
                                    Layout.fillWidth: true
                                    text: voiceRow.modelData.name
                                    font.pixelSize: 18
                                    elide: Text.ElideRight
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: voiceRow.modelData.locale
                                    font.pixelSize: 16
                                    color: "#757575"
                                }
                            }
                            IconButton {
                                objectName: "voicePlay"
                                iconName: "play_arrow"
                                accessibleName: LocService.Acc_ListenF(voiceRow.modelData.accessibleName)
                                onActivated: sheet.controller.PlayVoice(voiceRow.index)
                            }
                            IconButton {
                                objectName: "voiceCheck"
                                iconName: voiceRow.modelData.isChosen ? "check_circle" : "check"
                                accessibleName: LocService.Acc_ChooseF(voiceRow.modelData.accessibleName)
                                onActivated: {
                                    sheet.result = voiceRow.index
                                    sheet.close()
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
