pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A short notice at the foot of the window: a bold title over a message.
Rectangle {
    id: bar
    property alias title: titleLabel.text
    property alias message: messageLabel.text
    property color foreground: "white"

    function show(title: string, message: string, durationMs: int, background: color, foreground: color) {
        bar.title = title
        bar.message = message
        bar.color = background
        bar.foreground = foreground
        hideTimer.interval = Math.max(durationMs, 500)
        bar.visible = true
        hideTimer.restart()
    }

    visible: false
    radius: 6
    color: "#323232"
    implicitHeight: content.implicitHeight + 24
    z: 1000

    Accessible.role: Accessible.AlertMessage
    Accessible.name: !visible ? "" : title.length === 0 ? message : message.length === 0 ? title : title + ". " + message

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 12
        spacing: 4
        Label {
            id: titleLabel
            Layout.fillWidth: true
            color: bar.foreground
            font.bold: true
            wrapMode: Text.Wrap
        }
        Label {
            id: messageLabel
            Layout.fillWidth: true
            color: bar.foreground
            wrapMode: Text.Wrap
        }
    }

    Timer {
        id: hideTimer
        onTriggered: bar.visible = false
    }

    TapHandler {
        onTapped: bar.visible = false
    }
}
