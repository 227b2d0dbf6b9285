pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// A picture that acts as a button (the home footer's settings, about and developer buttons).
AbstractButton {
    id: button
    property string imageSource
    property string accessibleName
    property int size: 80

    implicitWidth: size
    implicitHeight: size
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: button.clicked()
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()
    ToolTip.visible: hovered && accessibleName.length > 0
    ToolTip.text: accessibleName
    ToolTip.delay: 600

    background: Rectangle {
        radius: 12
        color: button.down ? "#33FFFFFF" : "transparent"
        border.width: button.visualFocus ? 2 : 0
        border.color: "white"
    }
    contentItem: Image {
        fillMode: Image.PreserveAspectFit
        source: button.imageSource
    }
}
