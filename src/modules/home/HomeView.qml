import QtQuick
import QtQuick.Controls
import Wordlane

// The home screen: the purple gradient with a spinner until start-up is done, then the logo and
// greeting, the three lesson buttons sliding in and the footer. Rebuilt whole when it turns ready.
Page {
    id: page
    required property HomeController controller

    background: Rectangle {
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#BA68C8" }
            GradientStop { position: 1.0; color: "#6A1B9A" }
        }
    }

    LoadingDataIndicator {
        objectName: "homeLoading"
        anchors.fill: parent
        visible: !page.controller.isReady
    }

    Loader {
        id: content
        objectName: "homeContent"
        anchors.fill: parent
        active: page.controller.isReady
        sourceComponent: Item {
            id: body

            Row {
                id: header
                anchors.top: parent.top
                anchors.topMargin: 24
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width - 32, implicitWidth)
                spacing: 12
                Image {
                    id: logo
                    height: 100
                    width: 100
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/assets/images/logo/wl_logo.png"
                    Accessible.ignored: true
                }
                Label {
                    objectName: "homeGreeting"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, body.width - 32 - logo.width - 12)
                    wrapMode: Text.WordWrap
                    text: page.controller.greeting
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
                    // Slides in from below once, when the screen is built.
                    transform: Translate { id: slide; y: 150 }
                    NumberAnimation {
                        target: slide
                        property: "y"
                        from: 150
                        to: 0
                        duration: 1000
                        easing.type: Easing.OutCubic
                        running: true
                    }

                    Repeater {
                        model: page.controller.lessonButtons
                        delegate: LessonButton {
                            required property var modelData
                            required property int index
                            objectName: "lesson_" + modelData.moduleName
                            anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                            imageSource: modelData.imageSource
                            title: modelData.title
                            onClicked: page.controller.OpenLesson(index)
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
                        model: page.controller.footerButtons
                        delegate: PictureButton {
                            required property var modelData
                            required property int index
                            objectName: "footer_" + index
                            imageSource: modelData.imageSource
                            accessibleName: modelData.accessibleName
                            onClicked: page.controller.OpenFooter(index)
                        }
                    }
                }
                Label {
                    objectName: "homeContentVersion"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: page.controller.contentVersionText
                    color: "white"
                }
                Label {
                    objectName: "homeAppVersion"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: page.controller.appVersionText
                    color: "white"
                }
            }
        }
    }
}
