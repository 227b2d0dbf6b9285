pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs
import Wordlane

// The file dialog of the backup: where to write the memory, or which backup to merge into it.
// It opens as soon as it is made, and empties its loader once it has closed, so that the folder
// model behind it (and the thread that model runs) goes with it.
FileDialog {
    id: dialog
    required property ProgressController controller
    required property bool saving
    required property Loader loader

    objectName: saving ? "progressExportDialog" : "progressImportDialog"
    title: saving ? LocService.Progress_Export : LocService.Progress_Import
    fileMode: saving ? FileDialog.SaveFile : FileDialog.OpenFile
    defaultSuffix: "sqlite"
    nameFilters: [LocService.Progress_BackupFiles]
    onAccepted: saving ? controller.Export(selectedFile) : controller.Import(selectedFile)
    onVisibleChanged: if (!visible) gone.start()
    Component.onCompleted: open()

    property Timer gone: Timer {
        interval: 0
        onTriggered: dialog.loader.source = ""
    }
}
