pragma ComponentBehavior: Bound
import QtQuick
import Wordlane

// Five stars showing `value`, filled from the left; for display only.
Row {
    id: rating
    property real value: 0

    Accessible.role: Accessible.StaticText
    Accessible.name: Math.min(Math.max(isNaN(value) ? 0 : value, 0), 5).toFixed(1) + " / 5"

    Repeater {
        model: 5
        delegate: Item {
            id: star
            required property int index
            width: empty.implicitWidth
            height: 38
            MaterialIcon {
                id: empty
                name: "star"
                size: 38
                color: Theme.ratingEmpty
            }
            Item {
                clip: true
                width: empty.implicitWidth * Ui.ratingFill(rating.value, star.index)
                height: parent.height
                MaterialIcon {
                    name: "star"
                    size: 38
                    color: Theme.ratingFilled
                }
            }
        }
    }
}
