pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlane

PageFrame {
    id: page
    required property DictWriteController controller
    readonly property bool landscape: page.Window.width > page.Window.height
    title: page.controller.upperTitle
    // Screen readers name the screen by what it is, a name that stays while its content loads
    // (the lesson's name comes with the first question, from the announcer).
    Accessible.name: LocService.Main_DictWrite
    objectName: "dictWriteView"
    focus: true

    background: Rectangle { color: "#e1bee7" }

    // Letters and the space are tiles here, so the word's own keys take Ctrl: Ctrl+S says the
    // word, Ctrl+T its translation, Ctrl+B shows or blurs it.
    Keys.onPressed: (event) => {
        if (event.modifiers & Qt.ControlModifier) {
            if (event.key === Qt.Key_S) page.controller.speakWord()
            else if (event.key === Qt.Key_T) page.controller.speakTranslation()
            else if (event.key === Qt.Key_B) page.controller.ToggleTextBlur()
            else return
        } else if (!page.controller.typeCharacter(event.text)) {
            return
        }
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

        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: page.landscape ? 300 : 0
            implicitHeight: 40
            color: page.landscape ? "transparent" : "white"
            Label {
                objectName: "answerLine"
                anchors.centerIn: parent
                text: page.controller.answerText
                font.pixelSize: 20
                color: "black"
                Accessible.role: Accessible.StaticText
                Accessible.name: LocService.Acc_AnswerF(page.controller.answerText)
            }
        }

        TileFlow {
            objectName: "tiles"
            Layout.fillWidth: true
            Layout.leftMargin: page.landscape ? 300 : 0
            Layout.topMargin: 7
            visible: !page.controller.hasNoTiles
            tiles: page.controller.tiles
            onChosen: (position) => page.controller.pressTile(position)
        }

        // A word with nothing to spell says so and lets the learner go on.
        ColumnLayout {
            Layout.fillWidth: true
            visible: page.controller.hasNoTiles
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: LocService.Dict_NoLetters
                font.pixelSize: 18
            }
            Button {
                objectName: "nextWordButton"
                Layout.alignment: Qt.AlignHCenter
                text: LocService.Dict_NextWord
                onClicked: page.controller.skipWord()
                Accessible.onPressAction: page.controller.skipWord()
            }
        }

        Label {
            objectName: "keysHint"
            Layout.fillWidth: true
            Layout.leftMargin: page.landscape ? 300 : 0
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: LocService.Dict_WriteKeys
            font.pixelSize: 12
            color: "#555555"
        }

        Rating {
            objectName: "rating"
            Layout.alignment: Qt.AlignHCenter
            Layout.leftMargin: page.landscape ? 300 : 0
            value: page.controller.rating
        }
    }

    Announcer {
        controller: page.controller
    }
}
