pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlane

// One row of the settings list: an icon, a title with an optional second line, and an optional
// control at the end. A tap runs the row's action when it has one.
ItemDelegate {
    id: row
    property string title
    property string iconName
    property string currentValue
    property bool hasAction: false
    default property alias trailing: trailingHolder.data
    signal activated()

    width: parent ? parent.width : implicitWidth
    rightPadding: trailingHolder.width > 0 ? trailingHolder.width + 24 : 16
    focusPolicy: hasAction ? Qt.StrongFocus : Qt.NoFocus
    hoverEnabled: hasAction
    down: hasAction && pressed
    Accessible.role: hasAction ? Accessible.Button : Accessible.StaticText
    Accessible.name: currentValue.length > 0 ? title + ", " + currentValue : title
    Accessible.onPressAction: if (row.hasAction) row.activated()
    Keys.onReturnPressed: if (row.hasAction) row.activated()
    Keys.onEnterPressed: if (row.hasAction) row.activated()
    onClicked: if (row.hasAction) row.activated()

    contentItem: RowLayout {
        spacing: 16

        MaterialIcon {
            Layout.alignment: Qt.AlignVCenter
            name: row.iconName
            color: "#616161"
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "rowTitle"
                Layout.fillWidth: true
                text: row.title
                font.pixelSize: 16
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "rowValue"
                Layout.fillWidth: true
                visible: row.currentValue.length > 0
                text: row.currentValue
                color: "#757575"
                wrapMode: Text.Wrap
            }
        }
    }

    Item {
        id: trailingHolder
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
