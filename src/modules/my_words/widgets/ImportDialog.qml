pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs
import Wordlane

// The file dialog of an import. It opens as soon as it is made, and empties its loader once it
// has closed, so that the folder model behind it (and the thread that model runs) goes with it.
FileDialog {
    id: dialog
    required property WordListController controller
    required property Loader loader

    objectName: "wordListImportDialog"
    title: LocService.MyWords_Import
    fileMode: FileDialog.OpenFile
    nameFilters: [LocService.MyWords_ImportFiles]
    onAccepted: controller.ImportFile(selectedFile)
    onVisibleChanged: if (!visible) gone.start()
    Component.onCompleted: open()

    property Timer gone: Timer {
        interval: 0
        onTriggered: dialog.loader.source = ""
    }
}
