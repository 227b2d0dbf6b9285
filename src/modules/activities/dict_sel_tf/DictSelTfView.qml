pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlane

Page {
    id: page
    required property DictSelTfController controller
    readonly property bool landscape: page.Window.width > page.Window.height
    title: page.controller.upperTitle
    objectName: "dictSelTfView"
    focus: true

    header: AppBar {
        title: page.title
    }

    background: Rectangle { color: "#e1bee7" }

    // Y or Left answers "YES", N or Right "NO"; Space says the word, T its translation, B shows or
    // blurs it.
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Y || event.key === Qt.Key_Left) page.controller.answer(true)
        else if (event.key === Qt.Key_N || event.key === Qt.Key_Right) page.controller.answer(false)
        else if (event.key === Qt.Key_Space) page.controller.speakWord()
        else if (event.key === Qt.Key_T) page.controller.speakTranslation()
        else if (event.key === Qt.Key_B) page.controller.ToggleTextBlur()
        else return
        event.accepted = true
    }
    StackView.onActivated: if (Navigator.openPopupCount === 0) forceActiveFocus()

    LoadingDataIndicator {
        anchors.fill: parent
        visible: page.controller.isLoading
    }

    NoData {
        anchors.fill: parent
        visible: !page.controller.isLoading && !page.controller.hasData
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        visible: !page.controller.isLoading && page.controller.hasData
        spacing: 8

        GridLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            columns: page.landscape ? 2 : 1
            columnSpacing: 0
            rowSpacing: 8

            QuestionBlock {
                objectName: "questionBlock"
                Layout.preferredWidth: page.landscape ? 300 : parent.width
                Layout.maximumWidth: page.landscape ? 300 : parent.width
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
                controller: page.controller
            }
            PicturePanel {
                Layout.fillWidth: true
                Layout.fillHeight: true
                controller: page.controller
                picture: page.controller.picture
            }
        }

        // Portrait: the large buttons, then the rating; landscape: one row at the right end,
        // the rating and then the small buttons.
        GridLayout {
            Layout.fillWidth: true
            columns: page.landscape ? 3 : 1
            rowSpacing: 4
            columnSpacing: 8

            Item {
                Layout.row: 0
                Layout.column: 0
                Layout.fillWidth: true
                visible: page.landscape
            }
            Rating {
                objectName: "rating"
                Layout.row: page.landscape ? 0 : 1
                Layout.column: page.landscape ? 1 : 0
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
                value: page.controller.rating
            }
            AnswerButtons {
                Layout.row: 0
                Layout.column: page.landscape ? 2 : 0
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
                controller: page.controller
                large: !page.landscape
            }
        }
    }
}
