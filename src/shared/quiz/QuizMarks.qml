pragma ComponentBehavior: Bound
import QtQuick
import Wordlane

// The green and red marks of a quiz, centred over what they cover.
Item {
    id: marks
    required property BaseController controller

    AnswerMark {
        objectName: "rightMark"
        anchors.centerIn: parent
        isRight: true
        visible: marks.controller.isAnswered
    }
    AnswerMark {
        objectName: "wrongMark"
        anchors.centerIn: parent
        isRight: false
        visible: marks.controller.isWrong
    }
}
