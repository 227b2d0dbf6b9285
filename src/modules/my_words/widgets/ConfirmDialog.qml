pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlane

// Asks before something that cannot be undone. `result` is true when the learner confirms.
Popup {
    id: dialog
    objectName: "confirmDialog"
    property var result
    property string text
    property string confirmText
    readonly property string accessibleName: dialog.text

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 32, 420) : 320
    padding: 20
    contentHeight: layout.implicitHeight
    // The safe answer has the focus.
    onOpened: cancel.forceActiveFocus(Qt.TabFocusReason)

    // Children of the popup's own content item rather than a contentItem, so their ids do not
    // force that deferred property to be built early.
    ColumnLayout {
        id: layout
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 16
        Label {
            Layout.fillWidth: true
            text: dialog.text
            font.pixelSize: 16
            wrapMode: Text.WordWrap
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            Button {
                id: cancel
                objectName: "confirmCancel"
                flat: true
                text: LocService.Acc_Cancel
                Accessible.name: text
                Accessible.onPressAction: dialog.close()
                onClicked: dialog.close()
            }
            Button {
                objectName: "confirmOk"
                highlighted: true
                text: dialog.confirmText
                Accessible.name: text
                Accessible.onPressAction: { dialog.result = true; dialog.close() }
                onClicked: { dialog.result = true; dialog.close() }
            }
        }
    }
}
