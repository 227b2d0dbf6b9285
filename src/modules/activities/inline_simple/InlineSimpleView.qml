pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlane

PageFrame {
    id: page
    required property InlineSimpleController controller
    readonly property bool landscape: page.Window.width > page.Window.height
    title: page.controller.upperTitle
    // Screen readers name the screen by what it is, a name that stays while its content loads
    // (the lesson's name comes with the first question, from the announcer).
    Accessible.name: LocService.Acc_PhrasesPage
    objectName: "inlineSimpleView"
    focus: true

    background: Rectangle { color: "#e1bee7" }

    // Letters and numbers pick tiles, so the phrase's own keys take Ctrl: Ctrl+S says the phrase,
    // Ctrl+T its translation.
    Keys.onPressed: (event) => {
        if (event.modifiers & Qt.ControlModifier) {
            if (event.key === Qt.Key_S) page.controller.speakPhrase()
            else if (event.key === Qt.Key_T) page.controller.speakTranslation()
            else return
        } else if (!page.controller.typeCharacter(event.text)) {
            return
        }
        event.accepted = true
    }
    takesKeys: true

    // A keyboard user in the phrase goes on in the next one: the focus leaves the old elements
    // before they change and lands on the first gap of the new phrase. The elements of a new
    // phrase are new items, made once the phrase is in place: a screen reader never sees one
    // renamed (which would also silence some readers).
    property bool focusInPhrase: false
    Connections {
        target: page.controller
        function onPhraseChanging() {
            page.focusInPhrase = false
            for (let item = page.Window.activeFocusItem; item; item = item.parent) {
                if (item === line) {
                    page.focusInPhrase = true
                    page.forceActiveFocus()
                    break
                }
            }
            elementRepeater.model = 0
        }
        function onPhraseChanged() {
            elementRepeater.model = Qt.binding(() => page.controller.elements.length)
            if (page.focusInPhrase)
                page.focusFirstGap()
        }
    }
    function focusFirstGap() {
        for (let i = 0; i < elementRepeater.count; ++i) {
            const element = elementRepeater.itemAt(i) as PhraseElement
            if (element && element.look.isGap && !element.look.isSolved) {
                element.forceActiveFocus(Qt.TabFocusReason)
                return
            }
        }
    }

    loading: page.controller.isLoading

    noData: !page.controller.isLoading && !page.controller.hasData

    Item {
        anchors.fill: parent
        anchors.margins: 8
        visible: !page.controller.isLoading && page.controller.hasData

        // The phrase, with play and translate: on top in portrait, in a column 300 wide on the
        // left in landscape.
        Column {
            id: phrase
            width: page.landscape ? 300 : parent.width
            y: page.landscape ? (parent.height - height) / 2 : 0
            spacing: 4
            Label {
                objectName: "phrase"
                width: parent.width
                text: page.controller.upperPhrase
                font.pixelSize: 28
                font.weight: Font.Black
                color: "black"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4
                IconButton {
                    objectName: "playButton"
                    iconName: "volume_up"
                    iconSize: 40
                    color: "#424242"
                    accessibleName: LocService.Acc_SayWord
                    onActivated: page.controller.speakPhrase()
                }
                IconButton {
                    objectName: "translateButton"
                    iconName: "translate"
                    iconSize: 40
                    color: "#424242"
                    accessibleName: LocService.Acc_SayTranslation
                    onActivated: page.controller.speakTranslation()
                }
            }
        }

        ColumnLayout {
            x: page.landscape ? 300 : 0
            y: page.landscape ? 0 : phrase.height + 8
            width: parent.width - x
            height: parent.height - y
            spacing: 15

            // The phrase as fixed text and gaps, wrapped and centred, the marks over it.
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                CentredFlow {
                    id: line
                    objectName: "elements"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    // 2 apart within a line; each element's own 4 above and below make 10
                    // between lines.
                    spacing: 2
                    Repeater {
                        id: elementRepeater
                        model: page.controller.elements.length
                        delegate: PhraseElement {
                            required property int index
                            objectName: "element" + index
                            face: page.controller.elements[index]
                            lineWidth: line.width
                            onChosen: page.controller.checkElement(index)
                        }
                    }
                }
                QuizMarks {
                    anchors.fill: parent
                    controller: page.controller
                }
            }

            // A phrase with nothing to fill says so and lets the learner go on.
            ColumnLayout {
                Layout.fillWidth: true
                visible: page.controller.hasNothingToFill
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: LocService.Inline_NothingToFill
                    font.pixelSize: 18
                }
                Button {
                    objectName: "nextPhraseButton"
                    Layout.alignment: Qt.AlignHCenter
                    text: LocService.Dict_NextWord
                    onClicked: page.controller.skipPhrase()
                    Accessible.onPressAction: page.controller.skipPhrase()
                }
            }

            TileFlow {
                objectName: "tiles"
                Layout.fillWidth: true
                tiles: page.controller.tiles
                fontSize: 18
                onChosen: (position) => page.controller.PickEl(position)
            }

            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: LocService.Inline_Keys
                font.pixelSize: 12
                color: "#555555"
            }

            Rating {
                objectName: "rating"
                Layout.alignment: Qt.AlignHCenter
                value: page.controller.rating
            }
        }
    }

    Announcer {
        controller: page.controller
    }
}
