pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Wordlane

ApplicationWindow {
    id: window
    // The window's title is read by screen readers too: in the interface's language.
    title: LocService.App_WindowTitle
    // A portrait window by default; it stays resizable, and wider than high means landscape.
    // On a screen lower than that (a 768-pixel laptop), it starts as high as the screen allows.
    width: 480
    height: Math.max(minimumHeight, Math.min(860, Screen.desktopAvailableHeight - 60))
    // Every screen fits without overlap down to this size.
    minimumWidth: 360
    minimumHeight: 560
    visible: true

    Material.theme: Material.Light
    Material.primary: Theme.appBarColor
    Material.accent: Theme.accentColor

    StackView {
        id: stack
        anchors.fill: parent
        focus: true
        onBusyChanged: if (!stack.busy) Navigator.transitionsFinished()
    }

    Shortcut {
        // StandardKey is exported by QtQuick, but the Qt 6.4 qmllint cannot resolve it by name.
        sequences: [StandardKey.Back, "Escape", "Alt+Left"] // qmllint disable unqualified
        // An open dialog or sheet owns the keys: Escape closes it instead of leaving the screen.
        enabled: Navigator.openPopupCount === 0
        onActivated: Navigator.back()
    }

    function inside(item: Item, ancestor: Item): bool {
        for (let p = item; p; p = p.parent) {
            if (p === ancestor)
                return true
        }
        return false
    }

    Connections {
        target: Navigator
        function onPushItem(item: Item, fade: bool) {
            stack.push(item, {}, fade ? StackView.Immediate : StackView.PushTransition)
            if (fade)
                (fadeIn.createObject(window, { target: item }) as NumberAnimation).start()
            if (!stack.busy)
                Navigator.transitionsFinished()
        }
        function onPopItem() {
            stack.pop()
            if (!stack.busy)
                Navigator.transitionsFinished()
        }
        function onOpenPopup(popup: QtObject, kind: int) {
            const p = popup as Popup
            // The popup takes the keys while it is open (Tab stays inside it, Escape cancels it)
            // and hands them back to the control that opened it.
            const opener = window.activeFocusItem
            p.parent = stack
            p.modal = true
            p.focus = true
            p.closePolicy = p.closePolicy | Popup.CloseOnEscape
            pressGuard.createObject(p.contentItem.parent, { popup: p })
            // A screen reader announces a popup as the focus enters it: unless the popup has
            // put the focus on one of its controls, the first of them takes it.
            p.openedChanged.connect(() => {
                if (!p.opened)
                    return
                const frame = p.contentItem ? p.contentItem.parent : null
                const focused = window.activeFocusItem
                if (!frame || (focused && focused !== frame && focused.activeFocusOnTab && window.inside(focused, frame)))
                    return
                let item = frame.nextItemInFocusChain(true)
                for (let step = 0; item && step < 200; ++step) {
                    if (window.inside(item, frame) && item.visible && item.enabled) {
                        item.forceActiveFocus(Qt.TabFocusReason)
                        return
                    }
                    item = item.nextItemInFocusChain(true)
                }
            })
            p.closed.connect(() => {
                if (opener && opener.visible)
                    opener.forceActiveFocus()
                else if (stack.currentItem)
                    stack.currentItem.forceActiveFocus()
            })
            p.open()
        }
        function onSnackbarShown(title: string, message: string, durationMs: int, background: color, foreground: color) {
            snackbar.show(title, message, durationMs, background, foreground)
        }
    }

    // For a double click's time after a popup opens, the pointer reaches neither the popup nor
    // the page behind it: the second click of the double click that opened a chooser must not
    // press the row that has just appeared under it, nor close the chooser as a press outside.
    Component {
        id: pressGuard
        MouseArea {
            id: guard
            required property Popup popup
            property int keptPolicy
            anchors.fill: parent
            z: 1000
            acceptedButtons: Qt.AllButtons
            Accessible.ignored: true
            Component.onCompleted: {
                guard.keptPolicy = guard.popup.closePolicy
                guard.popup.closePolicy = guard.keptPolicy & ~(Popup.CloseOnPressOutside | Popup.CloseOnReleaseOutside)
            }
            Timer {
                running: true
                // Qt.styleHints is a QStyleHints, which the Qt 6.4 qmllint knows only as a QObject.
                // qmllint disable
                interval: Qt.styleHints.mouseDoubleClickInterval
                // qmllint enable
                onTriggered: {
                    guard.popup.closePolicy = guard.keptPolicy
                    guard.destroy()
                }
            }
        }
    }

    Component {
        id: fadeIn
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 300
        }
    }

    SnackBar {
        id: snackbar
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: Math.min(parent.width - 32, 560)
    }
}
