pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlane

// The button of one activity: its picture with the developer and unsupported marks, and its name
// with the number of cards under it.
// An AbstractButton, not a delegate: screen readers take a control's role from its type.
AbstractButton {
    id: button
    property string title
    property url image
    property bool isDev
    property bool isUnsupported
    property bool hasCounter
    property string counter
    property string knownText
    property string accessibleName

    height: 120
    padding: 12
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: button.clicked()
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()

    Rectangle {
        anchors.fill: parent
        z: -2
        radius: 8
        color: "white"
        border.color: button.activeFocus ? Theme.accentColor : "#E0E0E0"
        border.width: button.activeFocus ? 2 : 1
    }
    background: Rectangle {
        radius: 8
        color: button.down ? "#1f000000" : button.hovered ? "#0a000000" : "transparent"
    }

    contentItem: RowLayout {
        spacing: 12

        Item {
            Layout.preferredWidth: 90
            Layout.preferredHeight: 90

            Image {
                objectName: "activityImage"
                anchors.fill: parent
                source: button.image
                sourceSize.width: 180
                sourceSize.height: 180
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }

            Row {
                anchors.left: parent.left
                anchors.top: parent.top
                MaterialIcon {
                    objectName: "devMark"
                    visible: button.isDev
                    name: "developer_mode"
                    color: "#FF9800"
                }
                MaterialIcon {
                    objectName: "unsupportedMark"
                    visible: button.isUnsupported
                    name: "remove_done"
                    color: "#F44336"
                }
            }
        }

        Rectangle {
            Layout.preferredWidth: 2
            Layout.fillHeight: true
            color: Theme.appBarColor
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 6

            Label {
                objectName: "activityTitle"
                Layout.fillWidth: true
                text: button.title
                font.pixelSize: 24
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }

            Row {
                objectName: "counter"
                visible: button.hasCounter
                spacing: 6
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "view_carousel"
                    color: "#9E9E9E"
                }
                Label {
                    objectName: "counterText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: button.counter
                    color: "#757575"
                    font.pixelSize: 16
                }
            }
            Label {
                objectName: "knownText"
                visible: button.knownText !== ""
                text: button.knownText
                color: "#2E7D32"
                font.pixelSize: 15
                Accessible.ignored: true
            }
        }
    }
}
