pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// A sheet that rises from the foot of the window over the page, up to 85 % of the window's
// height and no higher than `maxHeight`. On a wide window it keeps a readable width, centred.
// Its contents paint their own panel. `result` is what the sheet closes with.
Popup {
    property var result
    property real maxHeight: 750

    width: parent ? Math.min(parent.width, 640) : 400
    height: parent ? Math.min(parent.height * 0.85, maxHeight) : maxHeight
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    modal: true
    focus: true
    padding: 0
    background: Item {}
}
