pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Wordlane

PageFrame {
    id: page
    required property DictVoiceController controller
    readonly property bool landscape: page.Window.width > page.Window.height
    readonly property bool practising: !page.controller.isLoading && page.controller.canPractise
                                       && page.controller.hasData
                                       && page.controller.phase !== DictVoiceController.Preparing
    readonly property bool recording: page.controller.phase === DictVoiceController.Recording
    readonly property bool judged: page.controller.phase === DictVoiceController.Verdict
    title: page.controller.upperTitle
    // Screen readers name the screen by what it is, a name that stays while its content loads
    // (the lesson's name comes with the first question, from the announcer).
    Accessible.name: LocService.Main_DictAudio
    objectName: "dictVoiceView"
    focus: true

    background: Rectangle { color: "#e1f5fe" }

    // R held speaks (or, pressed once, records until the learner falls silent); P plays the
    // learner's own recording, Space the word, T its translation, Enter or N the next word.
    Keys.onPressed: (event) => {
        if (!page.practising)
            return
        if (event.key === Qt.Key_R) {
            if (!event.isAutoRepeat) page.controller.pressRecord()
        } else if (event.key === Qt.Key_P) page.controller.playRecording()
        else if (event.key === Qt.Key_Space) page.controller.speakWord()
        else if (event.key === Qt.Key_T) page.controller.speakTranslation()
        else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_N)
            page.controller.next()
        else return
        event.accepted = true
    }
    Keys.onReleased: (event) => {
        if (event.key === Qt.Key_R && !event.isAutoRepeat && page.practising) {
            page.controller.releaseRecord()
            event.accepted = true
        }
    }
    takesKeys: true

    // The dictionary loads, then the recogniser's model (a fraction of a second, once).
    loading: page.controller.isLoading
                 || (page.controller.canPractise && page.controller.phase === DictVoiceController.Preparing)

    Label {
        objectName: "notWork"
        anchors.fill: parent
        anchors.margins: 16
        visible: !page.controller.isLoading && !page.controller.canPractise
        text: LocService.Com_NotSupportFeature
        font.pixelSize: 35
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    noData: !page.controller.isLoading && page.controller.canPractise && !page.controller.hasData

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        visible: page.practising
        spacing: 6

        // Portrait: the word above the picture; landscape: the word in a column 300 wide on the left.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Column {
                id: question
                width: page.landscape ? 300 : parent.width
                y: page.landscape ? (parent.height - height) / 2 : 0
                spacing: 2
                QuestionBlock {
                    objectName: "questionBlock"
                    width: parent.width
                    controller: page.controller
                }
                Label {
                    objectName: "transcription"
                    width: parent.width
                    visible: text.length > 0
                    text: page.controller.transcription
                    font.pixelSize: 20
                    color: "#37474f"
                    horizontalAlignment: Text.AlignHCenter
                }
            }
            PicturePanel {
                id: picturePanel
                x: page.landscape ? 300 : 0
                y: page.landscape ? 0 : question.height + 8
                width: parent.width - x
                height: parent.height - y
                controller: page.controller
                picture: page.controller.picture
            }
            AnswerMark {
                anchors.centerIn: picturePanel
                isRight: true
                visible: page.controller.isMarkShown
            }
        }

        // What the recogniser made of the last recording, or what the learner is to do.
        Label {
            id: status
            objectName: "verdictLine"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 20
            font.bold: page.judged
            color: {
                if (!page.judged) return "#263238"
                switch (page.controller.verdict) {
                case DictVoiceController.Understood: return Theme.rightColor
                case DictVoiceController.HeardOther:
                case DictVoiceController.NotQuite: return Theme.wrongColor
                default: return "#263238"
                }
            }
            text: {
                switch (page.controller.phase) {
                case DictVoiceController.Recording: return LocService.Voice_Listening
                case DictVoiceController.Recognising: return LocService.Voice_Checking
                case DictVoiceController.Verdict:
                    switch (page.controller.verdict) {
                    case DictVoiceController.Understood: return LocService.Voice_Understood
                    case DictVoiceController.HeardOther:
                        return LocService.Voice_HeardOther.arg(page.controller.heard)
                    case DictVoiceController.NotQuite: return LocService.Voice_NotQuite
                    case DictVoiceController.NothingHeard: return LocService.Voice_NothingHeard
                    case DictVoiceController.ListenOnly: return LocService.Voice_ListenOnly
                    }
                    return ""
                default:
                    return page.controller.isChecked ? LocService.Voice_Prompt : LocService.Voice_ListenOnly
                }
            }
            Accessible.role: page.judged ? Accessible.AlertMessage : Accessible.StaticText
            Accessible.name: text
        }

        ProgressBar {
            objectName: "levelMeter"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 240
            from: 0
            to: 1
            value: page.controller.level
            opacity: page.recording ? 1 : 0
            Accessible.name: LocService.Voice_Level
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 12

            IconButton {
                objectName: "hearMyselfButton"
                iconName: "hearing"
                iconSize: 36
                color: "#424242"
                enabled: page.controller.hasRecording && !page.recording
                accessibleName: LocService.Voice_HearMyself
                onActivated: page.controller.playRecording()
            }

            // Held, it records until let go; pressed once, until the learner has spoken and
            // fallen silent; pressed while recording, it stops.
            RoundButton {
                id: recordButton
                objectName: "recordButton"
                implicitWidth: 96
                implicitHeight: 96
                enabled: page.controller.phase !== DictVoiceController.Recognising
                highlighted: true
                Material.accent: page.recording ? Theme.wrongColor : Theme.rightColor
                contentItem: MaterialIcon {
                    name: page.recording ? "stop" : "mic"
                    size: 48
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                focusPolicy: Qt.StrongFocus
                onPressed: page.controller.pressRecord()
                onReleased: page.controller.releaseRecord()
                onCanceled: page.controller.releaseRecord()
                Accessible.role: Accessible.Button
                Accessible.name: page.recording ? LocService.Voice_Stop : LocService.Voice_Speak
                Accessible.onPressAction: {
                    page.controller.pressRecord()
                    page.controller.releaseRecord()
                }
                KeyHint {
                    anchors.right: parent.right
                    anchors.top: parent.top
                    key: "R"
                }
            }

            IconButton {
                objectName: "hearWordButton"
                iconName: "record_voice_over"
                iconSize: 36
                color: "#424242"
                enabled: !page.recording
                accessibleName: LocService.Voice_HearWord
                onActivated: page.controller.speakWord()
            }
        }

        // The stars on the left and "Next word" on the right; in a narrow window the button goes
        // below the stars rather than over them.
        Flow {
            id: ratingRow
            Layout.fillWidth: true
            spacing: 8
            Rating {
                id: rating
                objectName: "rating"
                value: page.controller.rating
            }
            Item {
                width: Math.max(0, ratingRow.width - rating.width - nextButton.width - 2 * ratingRow.spacing)
                height: 1
                visible: width > 0
            }
            Button {
                id: nextButton
                objectName: "nextWordButton"
                text: LocService.Dict_NextWord
                enabled: !page.recording
                onClicked: page.controller.next()
                Accessible.onPressAction: page.controller.next()
            }
        }

        Label {
            objectName: "keyHints"
            Layout.fillWidth: true
            text: LocService.Voice_KeyHint
            font.pixelSize: 13
            color: "#546e7a"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Announcer {
        controller: page.controller
    }
}
