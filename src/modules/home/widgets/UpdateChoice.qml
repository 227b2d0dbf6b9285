pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// One choice of the update sheet: a picture and its explanation, tappable anywhere.
AbstractButton {
    id: choice
    property string imageSource

    focusPolicy: Qt.StrongFocus
    implicitHeight: Math.max(90, implicitContentHeight) + 8
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: choice.clicked()
    Keys.onReturnPressed: choice.clicked()
    Keys.onEnterPressed: choice.clicked()

    background: Rectangle {
        radius: 12
        color: choice.down ? "#14000000" : "transparent"
        border.width: choice.visualFocus ? 2 : 0
        border.color: "#9C27B0"
    }
    contentItem: Row {
        spacing: 12
        Image {
            width: 90
            height: 90
            fillMode: Image.PreserveAspectFit
            source: choice.imageSource
            Accessible.ignored: true
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            width: choice.availableWidth - 102
            wrapMode: Text.WordWrap
            text: choice.text
            color: "black"
            font.pixelSize: 15
        }
    }
}
