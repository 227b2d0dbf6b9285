import QtQuick

// Keeps what a control tells screen readers. Qt's controls put their own default back whenever a
// screen reader connects, and when they are made while one is connected: a delegate becomes a
// "list item", a label plain text read by its own text. This puts the declared role (and, where
// set, the name) back after them, and keeps following the bindings given here.
QtObject {
    id: keeper
    required property Item control
    required property int role
    // Empty: the name is left to the control.
    property string name

    function apply() {
        if (!keeper.control)
            return
        if (keeper.control.Accessible.role !== keeper.role)
            keeper.control.Accessible.role = keeper.role
        if (keeper.name.length > 0 && keeper.control.Accessible.name !== keeper.name)
            keeper.control.Accessible.name = keeper.name
    }
    function stray() {
        return keeper.control && (keeper.control.Accessible.role !== keeper.role
                                  || (keeper.name.length > 0 && keeper.control.Accessible.name !== keeper.name))
    }

    onRoleChanged: apply()
    onNameChanged: apply()
    Component.onCompleted: apply()

    // Puts them back once the control has done: on the next turn of the event loop.
    readonly property Timer later: Timer {
        interval: 0
        onTriggered: keeper.apply()
    }
    readonly property Connections watch: Connections {
        target: keeper.control ? keeper.control.Accessible : null
        function onRoleChanged() { if (keeper.stray()) keeper.later.restart() }
        function onNameChanged() { if (keeper.stray()) keeper.later.restart() }
    }
}
