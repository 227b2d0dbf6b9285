pragma ComponentBehavior: Bound
import QtQuick
import Wordlane

// One column of picture matching: its buttons top to bottom, 10 apart, centred while they fit
// and scrolling when they do not. The buttons stay in place from round to round (only what they
// show changes), so a keyboard user keeps the focus where it was.
Flickable {
    id: column
    required property var options
    property bool shadow: true
    signal chosen(int position)

    implicitWidth: buttons.implicitWidth
    contentWidth: width
    contentHeight: buttons.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: buttons
        y: Math.max(0, (column.height - implicitHeight) / 2)
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10
        Repeater {
            model: column.options.length
            delegate: OptionButton {
                required property int index
                objectName: "option" + index
                anchors.horizontalCenter: parent.horizontalCenter
                option: column.options[index]
                shadow: column.shadow
                onChosen: column.chosen(index)
            }
        }
    }
}
