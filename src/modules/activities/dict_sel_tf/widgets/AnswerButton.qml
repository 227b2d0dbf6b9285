pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// "YES" or "NO": white bold text on green or red, large under the picture in portrait, smaller
// beside the rating in landscape.
AbstractButton {
    id: button
    required property color fill
    required property string key
    property bool large: true

    // The key's badge sits in a corner: the word keeps clear of it on both sides, centred.
    leftPadding: 30
    rightPadding: 30
    implicitWidth: Math.max(large ? 120 : 50, contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: large ? 120 : 50
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.description: LocService.Acc_KeyF(key)
    Accessible.onPressAction: button.clicked()
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()

    background: Rectangle {
        radius: 8
        color: button.pressed ? Qt.darker(button.fill, 1.2) : button.fill
        border.width: button.visualFocus ? 3 : 0
        border.color: "#212121"
    }
    contentItem: Label {
        text: button.text
        color: "white"
        font.pixelSize: button.large ? 35 : 30
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    KeyHint {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 4
        key: button.key
    }
}
