pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlane

PageFrame {
    id: page
    required property DictSelTfController controller
    readonly property bool landscape: page.Window.width > page.Window.height
    title: page.controller.upperTitle
    // Screen readers name the screen by what it is, a name that stays while its content loads
    // (the lesson's name comes with the first question, from the announcer).
    Accessible.name: LocService.Main_DictTF
    objectName: "dictSelTfView"
    focus: true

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
    takesKeys: true

    loading: page.controller.isLoading

    noData: !page.controller.isLoading && !page.controller.hasData

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        visible: !page.controller.isLoading && page.controller.hasData
        spacing: 8

        // Portrait: the word above the picture; landscape: the word in a column 300 wide on the left.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            QuestionBlock {
                id: question
                objectName: "questionBlock"
                width: page.landscape ? 300 : parent.width
                y: page.landscape ? (parent.height - height) / 2 : 0
                controller: page.controller
            }
            PicturePanel {
                x: page.landscape ? 300 : 0
                y: page.landscape ? 0 : question.height + 8
                width: parent.width - x
                height: parent.height - y
                controller: page.controller
                picture: page.controller.picture
            }
        }

        // Portrait: the large buttons, centred, then the rating; landscape: one row at the right
        // end, the rating and then the small buttons.
        Item {
            Layout.fillWidth: true
            implicitHeight: page.landscape ? Math.max(rating.height, buttons.height)
                                           : buttons.height + 4 + rating.height
            AnswerButtons {
                id: buttons
                x: page.landscape ? parent.width - width : (parent.width - width) / 2
                controller: page.controller
                large: !page.landscape
            }
            Rating {
                id: rating
                objectName: "rating"
                x: page.landscape ? buttons.x - width - 8 : (parent.width - width) / 2
                y: page.landscape ? (parent.height - height) / 2 : buttons.height + 4
                value: page.controller.rating
            }
        }
    }

    Announcer {
        controller: page.controller
    }
}
