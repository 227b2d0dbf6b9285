pragma ComponentBehavior: Bound
import QtQuick
import Wordlane

// What an exercise screen says to screen readers on its own: what each question asks (the first
// time with the lesson's name), and the news its controller announces.
Item {
    id: announcer
    required property BaseController controller

    Notice {
        objectName: "taskNotice"
        serial: announcer.controller.questionCount
        message: announcer.controller.isLoading || announcer.controller.task.length === 0 ? ""
                 : (announcer.controller.questionCount <= 1 ? announcer.controller.title + ". " : "")
                   + announcer.controller.task
    }
    Notice {
        objectName: "newsNotice"
        serial: announcer.controller.announcementCount
        message: announcer.controller.announcement
    }
}
