import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

ApplicationWindow {
    width: 480
    height: 860
    visible: true
    title: "Bare Qt Quick"
    Material.theme: Material.Light

    header: ToolBar {
        Label {
            anchors.centerIn: parent
            text: "Bare Qt Quick"
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12
        Repeater {
            model: ["Lessons", "Settings", "Update", "About"]
            Button {
                required property string modelData
                Layout.preferredWidth: 240
                text: modelData
                highlighted: true
            }
        }
    }
}
