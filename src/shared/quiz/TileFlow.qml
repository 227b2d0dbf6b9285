pragma ComponentBehavior: Bound
import QtQuick
import Wordlane

// The tiles of a word or phrase, flowing onto further lines, 10 apart, the lines centred as a
// block. The tiles stay in place while they are placed or selected (only their look changes), so
// a keyboard user keeps the focus where it was.
CentredFlow {
    id: flow
    required property var tiles
    property int fontSize: 20
    signal chosen(int position)
    spacing: 10

    Repeater {
        model: flow.tiles.length
        delegate: LetterTile {
            required property int index
            objectName: "tile" + index
            face: flow.tiles[index]
            fontSize: flow.fontSize
            onChosen: flow.chosen(index)
        }
    }
}
