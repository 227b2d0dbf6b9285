pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlane

// The chooser of seven dictionary activities over one word list. Closes with the chosen route as
// its result, or with none when cancelled.
BottomSheet {
    id: sheet
    required property string heading
    required property var entries
    // The heading is letter-spaced for the eye; a screen reader gets the words.
    readonly property string accessibleName: heading.trim().replace(/\s+/g, " ")

    objectName: "activitySheet"

    // The focus opens on the first activity, which a screen reader reads with the sheet's name.
    property Item firstEntry: null
    onOpened: sheet.firstEntry?.forceActiveFocus(Qt.TabFocusReason)

    function choose(route: string) {
        sheet.result = route
        sheet.close()
    }

    contentItem: ColumnLayout {
        spacing: 0

        IconButton {
            objectName: "sheetCancel"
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
            radius: 25

            // Square lower corners: only the top of the panel is rounded.
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: "white"
            }

            ColumnLayout {
                anchors.fill: parent
                anchors.topMargin: 16
                spacing: 8

                Label {
                    objectName: "sheetHeading"
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    text: sheet.heading
                    font.pixelSize: 18
                    font.bold: true
                    elide: Text.ElideRight
                }
                Label {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    text: LocService.Main_ChooseActivity
                    font.pixelSize: 16
                }

                ListView {
                    objectName: "sheetList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: sheet.entries
                    activeFocusOnTab: false
                    ScrollBar.vertical: ScrollBar {}

                    delegate: ListTileActivitySelect {
                        required property var modelData
                        required property int index
                        objectName: "sheetEntry_" + index
                        width: ListView.view.width
                        title: modelData.title
                        subtitle: modelData.subtitle
                        image: modelData.image
                        onClicked: sheet.choose(modelData.route)
                        Component.onCompleted: if (index === 0) sheet.firstEntry = this
                    }
                }
            }
        }
    }
}
