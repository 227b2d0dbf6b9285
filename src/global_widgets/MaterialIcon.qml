pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// One glyph of the Material Icons font, named as the font names it ("star", "arrow_back").
Label {
    property string name
    property int size: 24
    text: name
    font.family: "Material Icons"
    font.pixelSize: size
    Accessible.ignored: true
}
