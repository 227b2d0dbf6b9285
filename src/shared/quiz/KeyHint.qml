pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// The key that picks a quiz option, in a small badge in its corner. Screen readers skip it: the
// key is part of the option's description.
Rectangle {
    id: hint
    property string key
    visible: key.length > 0
    width: Math.max(22, keyLabel.implicitWidth + 8)
    height: 22
    radius: 4
    color: "#cc424242"
    Accessible.ignored: true

    Label {
        id: keyLabel
        anchors.centerIn: parent
        text: hint.key
        color: "white"
        font.pixelSize: 13
        font.bold: true
    }
}
