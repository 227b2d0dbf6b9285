pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// A minus button, the value and a plus button. `store` is called with each new value and answers
// the value actually kept.
Row {
    id: button
    property alias value: counter.value
    property string label
    // What screen readers call the row; the label unless two rows share one.
    property string accessibleLabel: label
    property var store: function(v) { return v }
    spacing: 4

    QuantityCounter {
        id: counter
        onChangeRequested: (requested) => {
            const kept = button.store(requested)
            counter.store(kept === undefined ? requested : kept)
        }
    }

    IconButton {
        objectName: "minus"
        iconName: "remove_circle_outline"
        enabled: counter.canDecrease
        accessibleName: button.accessibleLabel + ": -1"
        onActivated: counter.decrease()
    }
    Label {
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        horizontalAlignment: Text.AlignHCenter
        text: String(counter.value)
        font.pixelSize: 20
        font.bold: true
        Accessible.role: Accessible.StaticText
        Accessible.name: button.accessibleLabel + ": " + text
    }
    IconButton {
        objectName: "plus"
        iconName: "add_circle_outline"
        enabled: counter.canIncrease
        accessibleName: button.accessibleLabel + ": +1"
        onActivated: counter.increase()
    }
}
