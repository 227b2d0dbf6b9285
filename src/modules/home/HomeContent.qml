pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Wordlane

// What the home screen shows once start-up is done: the logo and greeting, the three lesson
// buttons sliding in and the footer. HomeView loads it afresh each time it turns ready.
Item {
    id: body
    required property HomeController controller

    Row {
        id: header
        anchors.top: parent.top
        anchors.topMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 32, implicitWidth)
        spacing: 12
        // A smaller logo in a short window leaves the three lesson buttons room above the footer.
        Image {
            id: logo
            height: body.height < 640 ? 64 : 100
            width: height
            fillMode: Image.PreserveAspectFit
            source: "qrc:/assets/images/logo/wl_logo.png"
            Accessible.ignored: true
        }
        Label {
            objectName: "homeGreeting"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, body.width - 32 - logo.width - 12)
            wrapMode: Text.WordWrap
            text: body.controller.greeting
            color: "white"
            font.pixelSize: 20
        }
    }

    Flickable {
        id: lessons
        anchors.top: header.bottom
        anchors.topMargin: 16
        anchors.bottom: footer.top
        anchors.left: parent.left
        anchors.right: parent.right
        contentHeight: lessonColumn.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: lessonColumn
            objectName: "lessonColumn"
            width: lessons.width
            spacing: 0
            // Slides in from below once, when the screen is built (the time Material gives an
            // entering element).
            transform: Translate { id: slide; y: 150 }
            NumberAnimation {
                target: slide
                property: "y"
                from: 150
                to: 0
                duration: 300
                easing.type: Easing.OutCubic
                running: true
            }

            // Shown while words are due, above the lessons: what the learner is about to forget.
            Button {
                objectName: "homeReview"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: body.controller.hasReview
                highlighted: true
                font.pixelSize: 18
                text: body.controller.reviewText
                Accessible.name: text
                Accessible.onPressAction: body.controller.OpenReview()
                onClicked: body.controller.OpenReview()
            }

            // Side by side, so a short window keeps room for the lesson buttons.
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Button {
                    objectName: "homeProgress"
                    flat: true
                    font.pixelSize: 16
                    Material.foreground: "white"
                    text: LocService.Progress_Title
                    Accessible.name: text
                    Accessible.onPressAction: body.controller.OpenProgress()
                    onClicked: body.controller.OpenProgress()
                }

                Button {
                    objectName: "homeMyWords"
                    flat: true
                    font.pixelSize: 16
                    Material.foreground: "white"
                    text: LocService.MyWords_Title
                    Accessible.name: text
                    Accessible.onPressAction: body.controller.OpenMyWords()
                    onClicked: body.controller.OpenMyWords()
                }
            }

            Repeater {
                model: body.controller.lessonButtons
                delegate: LessonButton {
                    required property var modelData
                    required property int index
                    objectName: "lesson_" + modelData.moduleName
                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                    imageSource: modelData.imageSource
                    title: modelData.title
                    onClicked: body.controller.OpenLesson(index)
                }
            }
        }
    }

    Column {
        id: footer
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 4

        Row {
            objectName: "footerButtons"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            Repeater {
                model: body.controller.footerButtons
                delegate: PictureButton {
                    required property var modelData
                    required property int index
                    objectName: "footer_" + index
                    imageSource: modelData.imageSource
                    accessibleName: modelData.accessibleName
                    onClicked: body.controller.OpenFooter(index)
                }
            }
        }
        Label {
            objectName: "homeContentVersion"
            anchors.horizontalCenter: parent.horizontalCenter
            text: body.controller.contentVersionText
            color: "white"
        }
        Label {
            objectName: "homeAppVersion"
            anchors.horizontalCenter: parent.horizontalCenter
            text: body.controller.appVersionText
            color: "white"
        }
    }
}
