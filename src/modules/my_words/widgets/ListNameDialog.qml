pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlane

// Asks for a list's name. `result` is the name typed when the learner confirms it; Escape or
// Cancel closes with none.
Popup {
    id: dialog
    objectName: "listNameDialog"
    property var result
    property string name
    readonly property string accessibleName: LocService.MyWords_ListName

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 32, 420) : 320
    padding: 20
    contentHeight: layout.implicitHeight
    onOpened: field.forceActiveFocus(Qt.TabFocusReason)

    function confirm() {
        if (field.text.trim().length === 0)
            return
        dialog.result = field.text
        dialog.close()
    }

    // Children of the popup's own content item rather than a contentItem, so their ids do not
    // force that deferred property to be built early.
    ColumnLayout {
        id: layout
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 16
        Label {
            Layout.fillWidth: true
            text: LocService.MyWords_ListName
            font.pixelSize: 18
            wrapMode: Text.WordWrap
        }
        TextField {
            id: field
            objectName: "listNameField"
            Layout.fillWidth: true
            text: dialog.name
            maximumLength: 100
            selectByMouse: true
            Accessible.name: LocService.MyWords_ListName
            onAccepted: dialog.confirm()
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            Button {
                objectName: "listNameCancel"
                flat: true
                text: LocService.Acc_Cancel
                Accessible.name: text
                Accessible.onPressAction: dialog.close()
                onClicked: dialog.close()
            }
            Button {
                objectName: "listNameOk"
                highlighted: true
                enabled: field.text.trim().length > 0
                text: dialog.name.length > 0 ? LocService.MyWords_Rename : LocService.MyWords_Create
                Accessible.name: text
                Accessible.onPressAction: dialog.confirm()
                onClicked: dialog.confirm()
            }
        }
    }
}
