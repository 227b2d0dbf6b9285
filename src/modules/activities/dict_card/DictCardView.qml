pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlane

PageFrame {
    id: page
    required property DictCardController controller
    // What screen readers call the page.
    title: page.controller.upperTitle
    // Screen readers name the screen by what it is, a name that stays while its content loads
    // (the lesson's name comes with the first question, from the announcer).
    Accessible.name: LocService.Main_DictList
    objectName: "dictCardView"
    focus: true

    background: Rectangle {
        gradient: Gradient {
            GradientStop { position: 0; color: "#7b1fa2" }
            GradientStop { position: 1; color: "#4a148c" }
        }
    }

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Right) page.controller.Next()
        else if (event.key === Qt.Key_Left) page.controller.Previous()
        else if (event.key === Qt.Key_Space && page.controller.canSpeak) page.controller.speakWord()
        else if (event.key === Qt.Key_T && page.controller.canSpeak) page.controller.speakTranslation()
        else if (event.key === Qt.Key_A) page.controller.AutoPlay()
        else return
        event.accepted = true
    }
    // A dialog that opened with the screen keeps the keys until it closes.
    takesKeys: true

    loading: page.controller.isLoading

    ColumnLayout {
        id: column
        visible: !page.controller.isLoading
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: Math.min(parent.width, 500)
        spacing: 8

        CardDeck {
            id: deck
            Layout.fillWidth: true
            Layout.fillHeight: true
            controller: page.controller
            fan: page.width <= 500
            deckHeight: Math.min(height, page.Window.height > 800 ? 850 : page.Window.height - 34)
            cardWidth: Math.min(page.width, 500) - 60
        }

        Row {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 12
            spacing: 16
            IconButton {
                objectName: "autoPlayButton"
                iconName: page.controller.isAutoPlay ? "play_arrow" : "play_disabled"
                iconSize: 40
                color: "white"
                // A toggle: its name stays, screen readers hear whether it is on.
                accessibleName: LocService.Acc_AutoAdvance
                Accessible.checkable: true
                Accessible.checked: page.controller.isAutoPlay
                onActivated: page.controller.AutoPlay()
            }
            IconButton {
                objectName: "speakButton"
                iconName: "volume_up"
                iconSize: 40
                color: page.controller.canSpeak ? "white" : "#9e9e9e"
                enabled: page.controller.canSpeak
                accessibleName: LocService.Acc_SayWord
                onActivated: page.controller.speakWord()
            }
            IconButton {
                objectName: "translateButton"
                iconName: "translate"
                iconSize: 40
                color: page.controller.canSpeak ? "white" : "#9e9e9e"
                enabled: page.controller.canSpeak
                accessibleName: LocService.Acc_SayTranslation
                onActivated: page.controller.speakTranslation()
            }
        }
    }

    Announcer {
        controller: page.controller
    }
}
