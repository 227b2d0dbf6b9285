pragma ComponentBehavior: Bound
import QtQuick
import Wordlane

// The options of a picture quiz, two by two and 10 apart, centred, with the quiz's marks over
// them. The squares stay in place from question to question (only what they show changes), so
// a keyboard user keeps the focus where it was.
Item {
    id: block
    required property BaseController controller
    required property var options
    required property int side
    signal chosen(int position)

    Grid {
        objectName: "optionGrid"
        anchors.centerIn: parent
        columns: 2
        spacing: 10
        Repeater {
            model: block.options.length
            delegate: OptionButton {
                required property int index
                objectName: "option" + index
                option: block.options[index]
                side: block.side
                onChosen: block.chosen(index)
            }
        }
    }

    QuizMarks {
        anchors.fill: parent
        controller: block.controller
    }
}
