pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// A lesson set on the home screen: its picture and caption on a translucent white ground.
AbstractButton {
    id: button
    property string imageSource
    property string title

    width: Math.max(200, Math.min(400, (parent ? parent.width : 400) - 16))
    height: 80 + topPadding + bottomPadding
    padding: 8
    topInset: 8
    bottomInset: 8
    topPadding: 16
    bottomPadding: 16
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: button.clicked()
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()

    background: Rectangle {
        color: Qt.rgba(1, 1, 1, button.down || button.visualFocus ? 0.35 : 0.2)
        radius: 8
        border.width: button.visualFocus ? 2 : 0
        border.color: "white"
    }
    contentItem: Row {
        spacing: 20
        Image {
            width: 80
            height: 80
            fillMode: Image.PreserveAspectCrop
            source: button.imageSource
            Accessible.ignored: true
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            width: button.availableWidth - 100
            wrapMode: Text.WordWrap
            text: button.title
            color: "black"
            font.pixelSize: 24
        }
    }
}
