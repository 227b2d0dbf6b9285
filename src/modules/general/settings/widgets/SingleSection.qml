pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// A titled group of settings rows on a white band.
Column {
    id: section
    property string title
    default property alias rows: rowsColumn.data

    width: parent ? parent.width : implicitWidth
    topPadding: 16
    spacing: 4

    Label {
        x: 16
        text: section.title
        font.capitalization: Font.AllUppercase
        font.weight: Font.DemiBold
        color: "#6A1B9A"
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Rectangle {
        width: section.width
        height: rowsColumn.implicitHeight
        color: "white"

        Column {
            id: rowsColumn
            width: parent.width
        }
    }
}
