pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// One language flag: the picture in a rounded frame, green-bordered when it is the stored choice.
AbstractButton {
    id: button
    required property string value
    required property string image
    required property string accessibleName
    required property bool marked

    implicitWidth: 72
    implicitHeight: 72
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.checkable: true
    Accessible.checked: marked
    Accessible.onPressAction: button.clicked()
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()

    background: Rectangle {
        radius: 20
        color: button.visualFocus ? "#22000000" : "transparent"
        border.width: 2
        border.color: button.marked ? Theme.rightColor : "transparent"
    }
    contentItem: Item {
        Image {
            anchors.centerIn: parent
            width: 60
            height: 60
            fillMode: Image.PreserveAspectFit
            source: button.image
        }
    }
}
