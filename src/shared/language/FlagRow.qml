pragma ComponentBehavior: Bound
import QtQuick
import Wordlane

// The two flag buttons, United States first; a tap stores the language and closes the dialog.
Row {
    id: row
    signal chosen()
    spacing: 16

    Repeater {
        model: LanguageChoice.flags
        delegate: FlagButton {
            required property var modelData
            objectName: "flag_" + modelData.value
            value: modelData.value
            image: modelData.image
            accessibleName: modelData.accessibleName
            marked: modelData.marked
            onClicked: {
                LanguageChoice.choose(value)
                row.chosen()
            }
        }
    }
}
