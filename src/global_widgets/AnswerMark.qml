pragma ComponentBehavior: Bound
import QtQuick
import Wordlane

// The pulsing green check (a right answer) or red cross (a wrong one) every quiz shows for a second.
Item {
    id: mark
    property bool isRight: true
    width: 150
    height: 150
    visible: false
    // Screen readers hear the verdict as a notification, which they speak as it appears (an
    // alert that merely appears is left unsaid by some), each time the mark shows.
    Accessible.ignored: true
    property int shown: 0
    onVisibleChanged: if (mark.visible) ++mark.shown
    Notice {
        objectName: "verdictNotice"
        serial: mark.shown
        message: mark.isRight ? LocService.Acc_Right : LocService.Acc_Wrong
    }

    // The glyph's check or cross is a hole in its disc: a white disc behind keeps it white over
    // any picture.
    Rectangle {
        anchors.centerIn: parent
        width: 100
        height: 100
        radius: 50
        color: "white"
        scale: glyph.scale
    }
    MaterialIcon {
        id: glyph
        anchors.centerIn: parent
        name: mark.isRight ? "check_circle" : "cancel"
        size: 150
        color: mark.isRight ? Theme.rightColor : Theme.wrongColor
        SequentialAnimation on scale {
            running: mark.visible
            loops: Animation.Infinite
            NumberAnimation { from: 0.85; to: 1.1; duration: 250; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 1.1; to: 0.85; duration: 250; easing.type: Easing.InOutQuad }
        }
    }
}
