pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Wordlane

// The learner's own lists: a button that makes a new one and, for each list, its name and word
// count with buttons to practise, edit, rename and delete it.
PageFrame {
    id: page
    required property MyWordsController controller
    // What screen readers call the page.
    title: LocService.MyWords_Title

    loading: page.controller.isLoading

    Flickable {
        id: scroller
        anchors.fill: parent
        visible: !page.controller.isLoading
        contentHeight: column.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: 16
            y: 16
            width: scroller.width - 32
            spacing: 12

            Button {
                objectName: "myWordsNew"
                highlighted: true
                focus: true
                text: LocService.MyWords_NewList
                Accessible.name: text
                Accessible.onPressAction: page.controller.NewList()
                onClicked: page.controller.NewList()
            }

            Label {
                objectName: "myWordsEmpty"
                width: parent.width
                visible: page.controller.isEmpty
                wrapMode: Text.WordWrap
                font.pixelSize: 16
                text: LocService.MyWords_Empty
            }

            Repeater {
                model: page.controller.lists
                delegate: Pane {
                    id: row
                    required property var modelData
                    required property int index
                    objectName: "myWordsList_" + index
                    width: column.width
                    padding: 12
                    Material.elevation: 1
                    Accessible.role: Accessible.Grouping
                    Accessible.name: row.modelData.accessibleName

                    ColumnLayout {
                        width: parent.width
                        spacing: 4
                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.name
                            font.pixelSize: 20
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.detail
                            wrapMode: Text.WordWrap
                            color: row.modelData.isDamaged ? Theme.wrongColor : palette.placeholderText
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 4
                            Button {
                                objectName: "myWordsPlay_" + row.index
                                highlighted: true
                                enabled: row.modelData.canPlay
                                text: LocService.MyWords_Play
                                Accessible.name: text + ": " + row.modelData.name
                                Accessible.onPressAction: page.controller.Play(row.index)
                                onClicked: page.controller.Play(row.index)
                            }
                            Button {
                                objectName: "myWordsEdit_" + row.index
                                flat: true
                                enabled: !row.modelData.isDamaged
                                text: LocService.MyWords_Edit
                                Accessible.name: text + ": " + row.modelData.name
                                Accessible.onPressAction: page.controller.Edit(row.index)
                                onClicked: page.controller.Edit(row.index)
                            }
                            Button {
                                objectName: "myWordsRename_" + row.index
                                flat: true
                                enabled: !row.modelData.isDamaged
                                text: LocService.MyWords_Rename
                                Accessible.name: text + ": " + row.modelData.name
                                Accessible.onPressAction: page.controller.Rename(row.index)
                                onClicked: page.controller.Rename(row.index)
                            }
                            Button {
                                objectName: "myWordsDelete_" + row.index
                                flat: true
                                text: LocService.MyWords_Delete
                                Accessible.name: text + ": " + row.modelData.name
                                Accessible.onPressAction: page.controller.Delete(row.index)
                                onClicked: page.controller.Delete(row.index)
                            }
                        }
                    }
                }
            }
        }
    }
}
