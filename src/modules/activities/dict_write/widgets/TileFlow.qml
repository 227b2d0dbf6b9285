pragma ComponentBehavior: Bound
import QtQuick
import Wordlane

// The tiles of a word, flowing onto further lines, 10 apart, the lines centred as a block. The
// tiles stay in place while they are placed (only their look changes), so a keyboard user keeps
// the focus where it was.
Flow {
    id: flow
    required property var tiles
    signal chosen(int position)
    // How far the widest line reaches, from the flow's left edge without its padding.
    property real linesWidth: 0
    spacing: 10
    leftPadding: Math.max(0, (width - linesWidth) / 2)
    onPositioningComplete: {
        let right = 0
        for (let i = 0; i < flow.children.length; ++i) {
            const child = flow.children[i]
            if (child.visible && child.width > 0)
                right = Math.max(right, child.x + child.width)
        }
        flow.linesWidth = Math.max(0, right - flow.leftPadding)
    }

    Repeater {
        model: flow.tiles.length
        delegate: LetterTile {
            required property int index
            objectName: "tile" + index
            face: flow.tiles[index]
            onChosen: flow.chosen(index)
        }
    }
}
