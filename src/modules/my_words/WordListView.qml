pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// The editor of one of the learner's lists: a box to type or paste words into (or a file to
// import), the progress while they are filled in, what became of each line, and every word with
// its transcription, translation and picture to change before saving. Ctrl+S saves.
PageFrame {
    id: page
    required property WordListController controller
    // What screen readers call the page: the list's name, as soon as it is known.
    title: page.controller.title.length > 0 ? page.controller.title : LocService.MyWords_Title

    barActions: [
        IconButton {
            objectName: "wordListSave"
            iconName: "save"
            color: Theme.appBarForeground
            enabled: page.controller.canEdit
            accessibleName: LocService.MyWords_Save
            onActivated: page.controller.Save()
        }
    ]

    Shortcut {
        sequence: "Ctrl+S"
        enabled: page.controller.canEdit
        onActivated: page.controller.Save()
    }

    loading: page.controller.isLoading

    Label {
        objectName: "wordListLoadError"
        anchors.centerIn: parent
        width: parent.width - 32
        visible: page.controller.loadError.length > 0
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font.pixelSize: 18
        color: Theme.wrongColor
        text: page.controller.loadError
    }

    // What became of the last step, for screen readers as it happens.
    Notice {
        message: page.controller.message
        serial: page.controller.messageSerial
    }

    Column {
        id: top
        width: parent.width
        visible: !page.controller.isLoading && page.controller.loadError.length === 0
        padding: 16
        spacing: 8

        ScrollView {
            width: top.width - 32
            height: Math.min(Math.max(96, page.height * 0.2), 180)
            TextArea {
                id: box
                objectName: "wordListPaste"
                focus: true
                wrapMode: TextEdit.Wrap
                placeholderText: LocService.MyWords_PasteHint
                text: page.controller.pasteText
                enabled: page.controller.canEdit
                selectByMouse: true
                activeFocusOnTab: true
                Accessible.name: LocService.MyWords_PasteHint
                onTextChanged: page.controller.SetPasteText(text)
                // Tab moves on, as everywhere; a translation comes with a tab pasted from a table.
                Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
            }
        }
        Flow {
            width: top.width - 32
            spacing: 8
            Button {
                id: addButton
                objectName: "wordListAdd"
                highlighted: true
                enabled: page.controller.canAdd
                text: LocService.MyWords_Add
                Accessible.name: text
                Accessible.onPressAction: page.controller.AddPasted()
                onClicked: page.controller.AddPasted()
            }
            Button {
                objectName: "wordListImport"
                enabled: page.controller.canEdit
                text: LocService.MyWords_Import
                Accessible.name: text
                Accessible.onPressAction: importDialog.open()
                onClicked: importDialog.open()
            }
        }
        ProgressBar {
            objectName: "wordListProgress"
            width: top.width - 32
            visible: page.controller.isBusy
            indeterminate: page.controller.progress < 0
            value: Math.max(0, page.controller.progress)
            Accessible.name: page.controller.progressText
        }
        Label {
            width: top.width - 32
            visible: page.controller.isBusy && text.length > 0
            text: page.controller.progressText
        }
        // What became of the last step; a long account of refused lines scrolls.
        ScrollView {
            width: top.width - 32
            height: Math.min(message.implicitHeight, page.height * 0.2)
            visible: message.text.length > 0
            Label {
                id: message
                objectName: "wordListMessage"
                width: top.width - 32
                wrapMode: Text.WordWrap
                color: page.controller.messageIsError ? Theme.wrongColor : palette.windowText
                text: page.controller.message
            }
        }
        Label {
            objectName: "wordListCount"
            width: top.width - 32
            font.pixelSize: 18
            font.bold: true
            text: page.controller.countText
        }
    }

    ListView {
        id: list
        objectName: "wordList"
        anchors.top: top.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !page.controller.isLoading && page.controller.loadError.length === 0
        clip: true
        model: page.controller.words
        cacheBuffer: 600
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        delegate: WordRow {
            width: list.width
            editable: page.controller.canEdit
            onTranscriptionEdited: (row, text) => page.controller.SetTranscription(row, text)
            onTranslationEdited: (row, text) => page.controller.SetTranslation(row, text)
            onPictureChosen: (row, choice) => page.controller.SetPicture(row, choice)
            onRemoved: row => page.controller.RemoveWord(row)
        }
    }

    // The file dialog exists only while open: the folder model behind it runs a thread, which
    // goes with it.
    Loader {
        id: importDialog
        objectName: "wordListImportLoader"
        function open() {
            setSource("widgets/ImportDialog.qml", { controller: page.controller, loader: importDialog })
        }
    }
}
