pragma ComponentBehavior: Bound
import QtQuick
import Wordlane

// The pulsing green check (a right answer) or red cross (a wrong one) every quiz shows for a second.
Item {
    id: mark
    property bool right: true
    width: 150
    height: 150
    visible: false
    Accessible.role: Accessible.StaticText
    Accessible.name: right ? LocService.Acc_Right : LocService.Acc_Wrong

    MaterialIcon {
        id: glyph
        anchors.centerIn: parent
        name: mark.right ? "check_circle" : "cancel"
        size: 150
        color: mark.right ? Theme.rightColor : Theme.wrongColor
        SequentialAnimation on scale {
            running: mark.visible
            loops: Animation.Infinite
            NumberAnimation { from: 0.85; to: 1.1; duration: 250; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 1.1; to: 0.85; duration: 250; easing.type: Easing.InOutQuad }
        }
    }
}
