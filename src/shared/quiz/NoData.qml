pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// What a quiz shows when its dictionary has no words to ask about.
Label {
    objectName: "noData"
    text: "NO DATA"
    font.pixelSize: 24
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
