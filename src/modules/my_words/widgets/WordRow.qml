pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlane

// One word of the list editor: the English, its transcription, its translation (one offered by
// the dictionary or the learner's own) and its picture (one of the emoji offered, or none).
Pane {
    id: row
    required property int index
    required property string english
    required property string transcription
    required property string translation
    required property var translationOffers
    required property var pictureChoices
    required property int pictureIndex
    property bool editable: true

    signal transcriptionEdited(int row, string text)
    signal translationEdited(int row, string text)
    signal pictureChosen(int row, int choice)
    signal removed(int row)

    objectName: "wordRow_" + index
    padding: 8
    Accessible.role: Accessible.Grouping
    Accessible.name: row.english

    GridLayout {
        width: parent.width
        columns: row.width > 700 ? 5 : 2
        columnSpacing: 8
        rowSpacing: 4

        Label {
            Layout.fillWidth: true
            Layout.columnSpan: row.width > 700 ? 1 : 2
            Layout.preferredWidth: 160
            text: row.english
            font.pixelSize: 18
            font.bold: true
            elide: Text.ElideRight
        }
        TextField {
            objectName: "wordTranscription_" + row.index
            Layout.fillWidth: true
            Layout.preferredWidth: 140
            enabled: row.editable
            text: row.transcription
            placeholderText: LocService.MyWords_Transcription
            selectByMouse: true
            Accessible.name: LocService.MyWords_Transcription + ": " + row.english
            onEditingFinished: if (text !== row.transcription) row.transcriptionEdited(row.index, text)
        }
        ComboBox {
            id: translation
            objectName: "wordTranslation_" + row.index
            Layout.fillWidth: true
            Layout.preferredWidth: 180
            enabled: row.editable
            editable: true
            model: row.translationOffers
            editText: row.translation
            Accessible.name: LocService.MyWords_Translation + ": " + row.english
            // The field that takes the focus carries the name, so a screen reader says what it is
            // for and not only what it holds.
            contentItem: TextField {
                leftPadding: 0
                rightPadding: translation.indicator ? translation.indicator.width : 0
                topPadding: 0
                bottomPadding: 0
                text: translation.editText
                selectByMouse: true
                verticalAlignment: Text.AlignVCenter
                background: Item {}
                Accessible.name: LocService.MyWords_Translation + ": " + row.english
            }
            onAccepted: if (editText !== row.translation) row.translationEdited(row.index, editText)
            onActivated: index => row.translationEdited(row.index, translation.textAt(index))
            onActiveFocusChanged: if (!activeFocus && editText !== row.translation) row.translationEdited(row.index, editText)
        }
        ComboBox {
            id: picture
            objectName: "wordPicture_" + row.index
            Layout.preferredWidth: 150
            enabled: row.editable
            model: row.pictureChoices
            currentIndex: row.pictureIndex
            displayText: currentText.length > 0 ? currentText : LocService.MyWords_NoPicture
            // An emoji is drawn from the colour font even where a text font has the character too.
            font.family: currentText.length > 0 ? "Noto Color Emoji" : ""
            font.pixelSize: currentText.length > 0 ? 20 : 14
            Accessible.name: LocService.MyWords_Picture + ": " + row.english
            onActivated: index => row.pictureChosen(row.index, index)
            delegate: ItemDelegate {
                required property string modelData
                required property int index
                width: picture.width
                text: modelData.length > 0 ? modelData : LocService.MyWords_NoPicture
                font.family: modelData.length > 0 ? "Noto Color Emoji" : ""
                font.pixelSize: modelData.length > 0 ? 20 : 14
                highlighted: picture.highlightedIndex === index
            }
        }
        IconButton {
            objectName: "wordRemove_" + row.index
            enabled: row.editable
            iconName: "delete"
            accessibleName: LocService.MyWords_Remove + ": " + row.english
            onActivated: row.removed(row.index)
        }
    }
}
