pragma ComponentBehavior: Bound
import QtQuick
import Wordlane
import QtQuick.Controls

// A round button showing one Material icon; it always carries an accessible name.
ToolButton {
    id: button
    property string iconName: ""
    property color color: palette.buttonText
    property int iconSize: 24
    property string accessibleName
    signal activated()

    contentItem: MaterialIcon {
        name: button.iconName
        size: button.iconSize
        color: button.enabled ? button.color : Qt.rgba(button.color.r, button.color.g, button.color.b, 0.38)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    FocusRing { shown: button.visualFocus }
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: button.activated()
    onClicked: button.activated()
    Keys.onReturnPressed: button.activated()
    Keys.onEnterPressed: button.activated()
    ToolTip.visible: hovered && accessibleName.length > 0
    ToolTip.text: accessibleName
    ToolTip.delay: 600
}
