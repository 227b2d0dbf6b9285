pragma ComponentBehavior: Bound
import QtQuick
import Wordlane

// The two answers side by side, 20 apart; the labels are the same in both interface languages.
Row {
    id: row
    required property DictSelTfController controller
    property bool large: true
    spacing: 20
    padding: 10

    AnswerButton {
        objectName: "yesButton"
        text: "YES"
        key: "Y"
        fill: Theme.rightColor
        large: row.large
        Accessible.name: LocService.Acc_Yes
        onClicked: row.controller.answer(true)
    }
    AnswerButton {
        objectName: "noButton"
        text: "NO"
        key: "N"
        fill: Theme.wrongColor
        large: row.large
        Accessible.name: LocService.Acc_No
        onClicked: row.controller.answer(false)
    }
}
