pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// One word card: the white text card, the picture square over its top, and a corner mark
// (the card's number, or the automatic mode's counter).
Item {
    id: card
    required property var face
    property string mark
    property int markSize: 80
    property real markOpacity: 0.1
    property int markBottom: 60
    // A mark meant to be read (the automatic mode's counter) keeps a strip of its own below the
    // words; a faint one (the card's number) may lie behind them.
    property bool markKeepsItsPlace: false
    // The picture square; on a short card (a small window) it gives way to the words.
    readonly property real pictureSize: Math.min(250, Math.max(120, height * 0.45))

    Accessible.role: Accessible.StaticText
    Accessible.name: face.name + ", " + face.transcription + ", " + face.translation

    Rectangle {
        id: textCard
        anchors.fill: parent
        anchors.topMargin: card.pictureSize / 2
        anchors.bottomMargin: 10
        radius: 32
        color: "white"
        border.color: "#1f000000"

        Flickable {
            anchors.fill: parent
            anchors.topMargin: card.pictureSize / 2 + 10
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.bottomMargin: card.markKeepsItsPlace ? markLabel.height + card.markBottom : 16
            contentHeight: texts.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: texts
                width: parent.width
                spacing: 4
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: card.face.upperName
                    color: "black"
                    font.pixelSize: 32
                    font.weight: Font.Black
                }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: card.face.transcription
                    font.pixelSize: 23
                    color: "#424242"
                }
                Item { width: 1; height: 28 }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: card.face.translation
                    font.pixelSize: 23
                    color: "#6a1b9a"
                }
            }
        }

        Label {
            id: markLabel
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.bottom: parent.bottom
            anchors.bottomMargin: card.markBottom
            text: card.mark
            font.pixelSize: card.markSize
            font.weight: Font.Black
            color: "grey"
            opacity: card.markOpacity
            Accessible.ignored: true
        }
    }

    Rectangle {
        id: hero
        objectName: "cardHero"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        width: card.pictureSize
        height: card.pictureSize
        radius: 24
        color: card.face.background
        clip: true
        Image {
            anchors.fill: parent
            anchors.margins: 8
            source: card.face.image
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            smooth: true
            Accessible.ignored: true
        }
    }
}
