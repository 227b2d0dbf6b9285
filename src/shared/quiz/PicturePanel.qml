pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// The picture of a pair: a bordered panel in the picture's colour with the 250 by 250 picture in
// its middle (or, for a word without one, its caption), and the quiz's marks over it.
Item {
    id: panel
    required property BaseController controller
    required property var picture

    Rectangle {
        id: frame
        objectName: "picturePanel"
        anchors.centerIn: parent
        width: Math.max(300, Math.min(parent.width, 250 + 20))
        height: Math.min(parent.height, panel.Window.height * 0.9)
        color: panel.picture.background
        border.width: 1
        border.color: "#9e9e9e"
        Accessible.role: Accessible.Graphic
        Accessible.name: panel.picture.accessibleName
        // The picture answers the question (true or false), so the keyboard reaches it to hear it.
        activeFocusOnTab: true
        FocusRing {
            shown: frame.activeFocus
            round: false
        }

        Item {
            anchors.centerIn: parent
            width: Math.min(250, parent.width - 20)
            height: Math.min(250, parent.height - 20)
            Image {
                anchors.fill: parent
                source: panel.picture.image
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                smooth: true
                visible: panel.picture.hasImage
            }
            Label {
                objectName: "pictureCaption"
                anchors.fill: parent
                visible: text.length > 0
                text: panel.picture.caption
                color: "black"
                font.pixelSize: panel.picture.captionSize
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
        }
    }

    QuizMarks {
        anchors.fill: parent
        controller: panel.controller
    }
}
