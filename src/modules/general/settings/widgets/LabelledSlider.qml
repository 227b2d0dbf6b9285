pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// A settings slider whose value label floats over the thumb while it is held or focused.
Slider {
    id: slider
    property string label
    property string accessibleName
    // When set, arrow keys ask for whole steps through stepRequested instead of moving the thumb.
    property bool keyStepsOwned: false
    signal stepRequested(int steps)

    x: 16
    width: parent ? parent.width - 32 : implicitWidth
    snapMode: Slider.SnapAlways
    focusPolicy: Qt.StrongFocus
    Accessible.name: accessibleName
    // Screen readers read a slider's range from these two names.
    readonly property real minimumValue: from
    readonly property real maximumValue: to
    // The value is read from the slider itself; the label over the thumb says it again for the
    // eye only, so a screen reader does not hear it twice.

    Keys.onPressed: event => {
        if (!slider.keyStepsOwned)
            return
        if (event.key === Qt.Key_Right || event.key === Qt.Key_Up) {
            slider.stepRequested(1)
            event.accepted = true
        } else if (event.key === Qt.Key_Left || event.key === Qt.Key_Down) {
            slider.stepRequested(-1)
            event.accepted = true
        }
    }

    ToolTip {
        parent: slider.handle
        visible: slider.pressed || slider.visualFocus
        text: slider.label
    }
}
