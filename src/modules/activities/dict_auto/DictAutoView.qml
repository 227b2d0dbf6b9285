pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlane

PageFrame {
    id: page
    required property DictAutoController controller
    // What screen readers call the page; the mode's name until the words have a title (while the
    // parameters dialog shows, before anything has loaded).
    title: page.controller.title.length > 0 ? page.controller.title : LocService.Main_DictAuto
    // Screen readers name the screen by what it is, a name that stays while its content loads
    // (the lesson's name comes with the first question, from the announcer).
    Accessible.name: LocService.Main_DictAuto
    objectName: "dictAutoView"
    focus: true

    barActions: [
        IconButton {
            objectName: "paramsButton"
            iconName: "settings"
            color: "white"
            accessibleName: LocService.Dict_Auto_Params
            onActivated: page.controller.openParams()
        }
    ]

    background: Rectangle {
        gradient: Gradient {
            GradientStop { position: 0; color: "#7b1fa2" }
            GradientStop { position: 1; color: "#4a148c" }
        }
    }

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_P) page.controller.StartPause()
        else if (event.key === Qt.Key_S) page.controller.Reshuffle()
        else return
        event.accepted = true
    }
    // A dialog that opened with the screen keeps the keys until it closes.
    takesKeys: true

    loading: page.controller.isLoading

    ColumnLayout {
        visible: !page.controller.isLoading
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: Math.min(parent.width, 500)
        spacing: 8

        Item {
            id: cardArea
            Layout.fillWidth: true
            Layout.fillHeight: true
            WordCard {
                objectName: "autoCard"
                visible: page.controller.hasCard
                anchors.centerIn: parent
                width: Math.min(page.width, 500) - 60
                height: Math.min(parent.height, page.Window.height > 800 ? 850 : page.Window.height - 34)
                face: page.controller.card
                mark: page.controller.counterText
                markSize: 35
                markOpacity: 0.3
                markBottom: 10
                markKeepsItsPlace: true
                TapHandler {}
            }
        }

        Row {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 12
            spacing: 16
            IconButton {
                objectName: "playButton"
                iconName: page.controller.isPlaying ? "play_disabled" : "play_arrow"
                iconSize: 40
                color: "white"
                // A toggle: its name stays, screen readers hear whether it plays.
                accessibleName: LocService.Acc_Play
                Accessible.checkable: true
                Accessible.checked: page.controller.isPlaying
                onActivated: page.controller.StartPause()
            }
            IconButton {
                objectName: "shuffleButton"
                iconName: "shuffle"
                iconSize: 40
                color: "white"
                accessibleName: LocService.Com_Shuffle
                onActivated: page.controller.Reshuffle()
            }
        }
    }
}
