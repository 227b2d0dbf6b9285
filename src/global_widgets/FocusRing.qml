import QtQuick
import Wordlane

// Where the keyboard's focus is, clear on any background: a ring in the accent colour with a
// white one inside it (seen on the purple bar as on a white card). Fills its parent.
Rectangle {
    id: ring
    property bool shown: false
    property bool round: true
    anchors.fill: parent
    radius: round ? Math.min(width, height) / 2 : 6
    color: "transparent"
    border.width: 3
    border.color: Theme.accentColor
    visible: shown
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        anchors.margins: ring.border.width
        radius: Math.max(0, ring.radius - ring.border.width)
        color: "transparent"
        border.width: 2
        border.color: "white"
    }
}
