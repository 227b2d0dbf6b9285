pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// The heading of one category and, beside it, the button that plays its word lists aloud.
Row {
    id: heading
    property string name
    property string autoAccessibleName
    signal play()
    // The auto-play button took the focus (from the keyboard, say), so the list can bring it into sight.
    signal buttonFocused()

    spacing: 8

    Label {
        objectName: "categoryName"
        anchors.verticalCenter: parent.verticalCenter
        text: heading.name
        color: Theme.appBarColor
        font.pixelSize: 25
        font.weight: Font.DemiBold
        style: Text.Raised
        styleColor: "#40AB47BC"
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    ToolButton {
        id: autoButton
        objectName: "categoryAuto"
        onActiveFocusChanged: if (activeFocus) heading.buttonFocused()
        anchors.verticalCenter: parent.verticalCenter
        focusPolicy: Qt.StrongFocus
        contentItem: Image {
            source: "qrc:/assets/images/activitytype/activity_carmode.png"
            sourceSize.height: 30
            height: 30
            fillMode: Image.PreserveAspectFit
        }
        Accessible.role: Accessible.Button
        Accessible.name: heading.autoAccessibleName
        Accessible.onPressAction: heading.play()
        Keys.onReturnPressed: heading.play()
        Keys.onEnterPressed: heading.play()
        onClicked: heading.play()
    }
}
