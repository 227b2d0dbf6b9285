pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// One option of a picture quiz, drawn from a QuizOption: its box and colour, its picture, the
// caption in place of a missing picture, the border of its state and the key that picks it.
// Tapping it, Enter or Space on it, or a screen reader's press action activates it.
AbstractButton {
    id: button
    required property var option
    // The box's size: the option's own, unless the quiz sizes its options by the window.
    property int side: 0
    property bool shadow: false
    signal chosen()

    implicitWidth: side > 0 ? side : option.boxWidth
    implicitHeight: side > 0 ? side : option.boxHeight
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: option.accessibleName
    Accessible.description: option.keyHint.length > 0 ? LocService.Acc_KeyF(option.keyHint) : ""
    // Chosen and matched are states: the name stays while the learner works on the option.
    Accessible.selectable: true
    Accessible.selected: option.isChosen ?? false
    Accessible.checkable: option.isMatched ?? false
    Accessible.checked: option.isMatched ?? false
    Accessible.onPressAction: button.chosen()
    onClicked: button.chosen()
    Keys.onReturnPressed: button.chosen()
    Keys.onEnterPressed: button.chosen()

    background: Item {
        // A soft shadow: two faint layers just below the box.
        Rectangle {
            visible: button.shadow
            anchors.fill: parent
            anchors.topMargin: 3
            anchors.bottomMargin: -3
            anchors.leftMargin: 1
            anchors.rightMargin: -1
            radius: 3
            color: "#22000000"
        }
        Rectangle {
            visible: button.shadow
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -1
            radius: 2
            color: "#22000000"
        }
        Rectangle {
            anchors.fill: parent
            color: button.option.background
            border.width: button.option.borderWidth
            border.color: button.option.borderColor
        }
    }

    contentItem: Item {
        Image {
            anchors.fill: parent
            anchors.margins: button.option.borderWidth
            source: button.option.image
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            smooth: true
            visible: button.option.hasImage
        }
        Label {
            anchors.fill: parent
            anchors.margins: 6
            visible: text.length > 0
            text: button.option.caption
            color: "black"
            font.pixelSize: button.option.captionSize
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            fontSizeMode: Text.Fit
            minimumPixelSize: 10
        }
        KeyHint {
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: 2
            key: button.option.keyHint
        }
    }

    // The focus ring a keyboard user follows.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -4
        visible: button.visualFocus
        color: "transparent"
        border.width: 3
        border.color: Theme.accentColor
        radius: 4
    }

    // The platform's tap feedback: a short darkening while pressed.
    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: button.pressed ? 0.12 : 0
    }
}
