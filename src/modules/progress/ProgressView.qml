pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// The learner's progress: the days practised in a row, each lesson set's words by how well they
// are known, the answers of the last 30 days as bars (Tab reaches today's bar, Left and Right go
// from day to day, each read out with its date and answers), and the backup buttons.
PageFrame {
    id: page
    required property ProgressController controller
    // What screen readers call the page.
    title: LocService.Progress_Title

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: 16
            y: 16
            width: scroller.width - 32
            spacing: 16

            Label {
                objectName: "progressStreak"
                width: parent.width
                wrapMode: Text.WordWrap
                font.pixelSize: 22
                text: page.controller.streakText
            }

            Repeater {
                model: page.controller.setRows
                delegate: Column {
                    id: setRow
                    required property var modelData
                    required property int index
                    objectName: "progressSet_" + index
                    width: column.width
                    spacing: 4
                    Label {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        font.pixelSize: 18
                        text: setRow.modelData.title
                    }
                    // Known words in green, words being learnt in amber, the rest grey.
                    Rectangle {
                        width: parent.width
                        height: 12
                        radius: 6
                        color: "#E0E0E0"
                        Accessible.ignored: true
                        Rectangle {
                            width: parent.width * setRow.modelData.knownShare
                            height: parent.height
                            radius: 6
                            color: "#43A047"
                        }
                        Rectangle {
                            x: parent.width * setRow.modelData.knownShare
                            width: parent.width * setRow.modelData.learningShare
                            height: parent.height
                            color: "#FFB300"
                        }
                    }
                    Label {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: setRow.modelData.summary
                    }
                }
            }

            Label {
                width: parent.width
                wrapMode: Text.WordWrap
                font.pixelSize: 18
                text: page.controller.chartTitle
            }

            FocusScope {
                id: chart
                objectName: "progressChart"
                width: parent.width
                height: 170
                activeFocusOnTab: true
                property int current: page.controller.bars.length - 1
                Accessible.role: Accessible.Chart
                Accessible.name: page.controller.chartSummary
                Keys.onLeftPressed: current = Math.max(0, current - 1)
                Keys.onRightPressed: current = Math.min(page.controller.bars.length - 1, current + 1)
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Home) { current = 0; event.accepted = true }
                    else if (event.key === Qt.Key_End) { current = page.controller.bars.length - 1; event.accepted = true }
                }

                Row {
                    id: barRow
                    anchors.fill: parent
                    anchors.bottomMargin: 20
                    Repeater {
                        model: page.controller.bars
                        delegate: Item {
                            id: bar
                            required property var modelData
                            required property int index
                            objectName: "progressBar_" + index
                            width: barRow.width / Math.max(1, page.controller.bars.length)
                            height: barRow.height
                            focus: index === chart.current
                            Accessible.role: Accessible.StaticText
                            Accessible.name: modelData.accessibleName
                            Accessible.focusable: true
                            Accessible.focused: activeFocus
                            Rectangle {
                                objectName: "progressBarFill_" + bar.index
                                anchors.bottom: parent.bottom
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: Math.max(2, parent.width - 4)
                                height: Math.round(parent.height * bar.modelData.share)
                                color: bar.activeFocus ? "#4A148C" : "#8E24AA"
                            }
                            Label {
                                anchors.top: parent.bottom
                                anchors.horizontalCenter: parent.horizontalCenter
                                visible: bar.index % 5 === 4 || bar.index === page.controller.bars.length - 1
                                text: bar.modelData.dayLabel
                                font.pixelSize: 11
                                Accessible.ignored: true
                            }
                            FocusRing {
                                round: false
                                shown: bar.activeFocus
                            }
                        }
                    }
                }
            }

            Row {
                spacing: 12
                Button {
                    objectName: "progressExport"
                    enabled: page.controller.canBackUp
                    text: LocService.Progress_Export
                    Accessible.name: text
                    Accessible.onPressAction: exportDialog.open()
                    onClicked: exportDialog.open()
                }
                Button {
                    objectName: "progressImport"
                    enabled: page.controller.canBackUp
                    text: LocService.Progress_Import
                    Accessible.name: text
                    Accessible.onPressAction: importDialog.open()
                    onClicked: importDialog.open()
                }
            }
        }
    }

    // The file dialogs exist only while open: the folder model behind them runs a thread, which
    // goes with them. A file of their own, as a Loader of Qt 6.4 cannot build a bound inline
    // component.
    Loader {
        id: exportDialog
        objectName: "progressExportLoader"
        function open() {
            setSource("widgets/BackupDialog.qml", { controller: page.controller, saving: true, loader: exportDialog })
        }
    }
    Loader {
        id: importDialog
        objectName: "progressImportLoader"
        function open() {
            setSource("widgets/BackupDialog.qml", { controller: page.controller, saving: false, loader: importDialog })
        }
    }
}
