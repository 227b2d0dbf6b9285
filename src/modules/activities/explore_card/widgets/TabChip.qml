pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// One tab chip of an explore scene: the panel's name, marked while its panel shows. Its insets
// leave 4 between two chips of a line on top of the line's spacing.
AbstractButton {
    id: chip
    property bool selected: false
    signal activated()

    leftInset: 2
    rightInset: 2
    leftPadding: 16
    rightPadding: 16
    topPadding: 6
    bottomPadding: 6
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.PageTab
    Accessible.name: chip.text
    Accessible.checkable: true
    Accessible.checked: chip.selected
    Accessible.onPressAction: chip.activated()
    onClicked: chip.activated()
    Keys.onReturnPressed: chip.activated()
    Keys.onEnterPressed: chip.activated()

    background: Rectangle {
        radius: height / 2
        color: chip.selected ? "#ce93d8" : (chip.pressed ? "#eeeeee" : "white")
        border.width: chip.visualFocus ? 3 : 1
        border.color: chip.visualFocus ? Theme.accentColor : "#9e9e9e"
    }
    contentItem: Label {
        text: (chip.selected ? "✓ " : "") + chip.text
        font.pixelSize: 16
        color: "black"
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
}
