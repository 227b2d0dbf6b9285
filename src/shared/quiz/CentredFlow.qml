pragma ComponentBehavior: Bound
import QtQuick

// A Flow whose lines stand centred as a block: the widest line decides the left padding.
Flow {
    id: flow
    // How far the widest line reaches, from the flow's left edge without its padding.
    property real linesWidth: 0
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
}
