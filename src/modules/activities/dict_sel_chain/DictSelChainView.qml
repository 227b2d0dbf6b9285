pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlane

PageFrame {
    id: page
    required property DictSelChainController controller
    readonly property bool landscape: page.Window.width > page.Window.height
    title: page.controller.upperTitle
    // Screen readers name the screen by what it is, a name that stays while its content loads
    // (the lesson's name comes with the first question, from the announcer).
    Accessible.name: LocService.Acc_ChainPage
    objectName: "dictSelChainView"
    focus: true

    background: Rectangle { color: "#e1bee7" }

    // 1 to 4 pick an option (any continues the chain); Space says the word, T its translation, B shows or blurs it.
    Keys.onPressed: (event) => {
        if (event.key >= Qt.Key_1 && event.key <= Qt.Key_4) page.controller.chooseAt(event.key - Qt.Key_1)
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

        // Portrait: the word above the options; landscape: the word in a column 300 wide on the left.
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
            OptionGrid {
                objectName: "options"
                x: page.landscape ? 300 : 0
                y: page.landscape ? 0 : question.height + 8
                width: parent.width - x
                height: parent.height - y
                controller: page.controller
                options: page.controller.answers
                side: page.controller.optionSide(page.Window.width, page.Window.height)
                onChosen: (position) => page.controller.chooseAt(position)
            }
            // No word follows this one: the learner goes on to another.
            Button {
                objectName: "nextWordButton"
                anchors.centerIn: parent
                visible: page.controller.hasNoOptions
                text: LocService.Dict_NextWord
                onClicked: page.controller.skipQuestion()
                Accessible.onPressAction: page.controller.skipQuestion()
            }
        }

        Rating {
            objectName: "rating"
            Layout.alignment: Qt.AlignHCenter
            value: page.controller.rating
        }
    }

    Announcer {
        controller: page.controller
    }
}
