pragma ComponentBehavior: Bound
import QtQuick

// Says `message` to screen readers each time `serial` or the message changes: a notification,
// which they announce as it appears. It draws nothing and takes no place, and it hides again at
// once (the reader has the news by then), so that a page going away does not show it again.
Item {
    id: notice
    property string message
    property int serial
    width: 0
    height: 0
    visible: false
    Accessible.role: Accessible.Notification
    Accessible.name: notice.message

    onSerialChanged: pending.restart()
    onMessageChanged: {
        if (notice.message.length === 0)
            notice.visible = false
        pending.restart()
    }

    // A change of both in one update is said once.
    Timer {
        id: pending
        interval: 0
        onTriggered: {
            notice.visible = false
            if (notice.message.length > 0) {
                notice.visible = true
                hiding.restart()
            }
        }
    }
    Timer {
        id: hiding
        interval: 300
        onTriggered: notice.visible = false
    }
}
