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
        anchors.verticalCenter: parent.verticalCenter
        focusPolicy: Qt.StrongFocus
        contentItem: Image {
            source: "qrc:/assets/images/activitytype/activity_carmode.png"
            sourceSize.height: 30
            height: 30
            fillMode: Image.PreserveAspectFit
        }
        FocusRing { shown: autoButton.visualFocus }
        Accessible.role: Accessible.Button
        Accessible.name: heading.autoAccessibleName
        Accessible.onPressAction: heading.play()
        Keys.onReturnPressed: heading.play()
        Keys.onEnterPressed: heading.play()
        onClicked: heading.play()
    }
}
