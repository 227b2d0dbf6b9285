pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlane

PageFrame {
    id: page
    required property DictMatchController controller
    title: page.controller.upperTitle
    // Screen readers name the screen by what it is, a name that stays while its content loads
    // (the lesson's name comes with the first question, from the announcer).
    Accessible.name: LocService.Main_DictMatch
    objectName: "dictMatchView"
    focus: true

    barElevation: 0

    background: Rectangle { color: "#f3e5f5" }

    // 1 to 4 choose a word (left column, top to bottom), A to D a picture (right column); Space
    // says the chosen word, T its translation.
    Keys.onPressed: (event) => {
        if (event.key >= Qt.Key_1 && event.key <= Qt.Key_4) page.controller.selectWordAt(event.key - Qt.Key_1)
        else if (event.key >= Qt.Key_A && event.key <= Qt.Key_D) page.controller.choosePictureAt(event.key - Qt.Key_A)
        else if (event.key === Qt.Key_Space) page.controller.speakChosen()
        else if (event.key === Qt.Key_T) page.controller.translateChosen()
        else return
        event.accepted = true
    }
    takesKeys: true

    loading: page.controller.isLoading

    noData: !page.controller.isLoading && !page.controller.hasData

    ColumnLayout {
        anchors.fill: parent
        visible: !page.controller.isLoading && page.controller.hasData
        spacing: 4

        Label {
            objectName: "prompt"
            Layout.fillWidth: true
            Layout.topMargin: 8
            text: page.controller.prompt
            font.pixelSize: 30
            color: "black"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                height: parent.height
                spacing: 12
                MatchColumn {
                    objectName: "wordColumn"
                    height: parent.height
                    width: 160
                    options: page.controller.wordButtons
                    onChosen: (position) => page.controller.selectWordAt(position)
                }
                Rectangle {
                    width: 1
                    height: parent.height
                    color: "#bdbdbd"
                }
                MatchColumn {
                    objectName: "pictureColumn"
                    height: parent.height
                    width: 160
                    options: page.controller.pictureButtons
                    onChosen: (position) => page.controller.choosePictureAt(position)
                }
            }

            QuizMarks {
                anchors.fill: parent
                controller: page.controller
            }
        }

        Rating {
            objectName: "rating"
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 8
            value: page.controller.rating
        }
    }

    Announcer {
        controller: page.controller
    }
}
