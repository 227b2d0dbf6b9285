pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Wordlane

// The question word of a quiz, blurred until the learner looks, with the eye (show or blur the
// word), play (say it) and translate (say its translation) buttons under it.
Column {
    id: block
    required property DictBaseController controller
    spacing: 4

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(headline.implicitWidth, block.width)
        height: headline.implicitHeight
        Accessible.role: Accessible.StaticText
        // A blurred word must not be read out either.
        Accessible.name: block.controller.isTextBlurred ? LocService.Acc_HiddenWord : block.controller.upperWord

        Label {
            id: headline
            objectName: "questionWord"
            width: parent.width
            text: block.controller.upperWord
            font.pixelSize: 32
            font.weight: Font.Black
            color: "black"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            visible: !block.controller.isTextBlurred
            Accessible.ignored: true
        }
        GaussianBlur {
            anchors.fill: headline
            source: headline
            // A deviation of 7 in both directions leaves the word unreadable.
            deviation: 7
            radius: 16
            samples: 33
            transparentBorder: true
            visible: block.controller.isTextBlurred
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 4
        IconButton {
            objectName: "eyeButton"
            iconName: block.controller.isTextBlurred ? "visibility" : "visibility_off"
            iconSize: 40
            color: "#424242"
            // A toggle: its name stays, screen readers hear whether the word is shown; the word
            // itself is read by the announcer.
            accessibleName: LocService.Acc_ShowWord
            Accessible.checkable: true
            Accessible.checked: !block.controller.isTextBlurred
            onActivated: block.controller.ToggleTextBlur()
        }
        IconButton {
            objectName: "playButton"
            iconName: "volume_up"
            iconSize: 40
            color: "#424242"
            accessibleName: LocService.Acc_SayWord
            onActivated: block.controller.speakWord()
        }
        IconButton {
            objectName: "translateButton"
            iconName: "translate"
            iconSize: 40
            color: "#424242"
            accessibleName: LocService.Acc_SayTranslation
            onActivated: block.controller.speakTranslation()
        }
    }
}
