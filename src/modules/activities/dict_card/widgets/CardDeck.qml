pragma ComponentBehavior: Bound
import QtQuick
import Wordlane

// The swiping deck of flash cards. It wraps around; at 500 wide or less it shows a fan of three
// cards (the neighbours 470 aside, 40 up and turned a quarter radian), wider it pages one card at
// a time. It follows the controller's current card and reports the learner's swipes to it.
Item {
    id: deck
    required property DictCardController controller
    property bool fan: true
    property real deckHeight: height
    property real cardWidth: width - 60
    readonly property real spacing: fan ? 470 : width
    // Extends the three-card path by half a step at each end so the neighbours sit one step aside.
    readonly property real reach: spacing * 1.5
    // The tilt, in degrees, a card would have at either end of the path; it grows evenly with the
    // distance from the middle, so the neighbours one step aside turn two thirds of it.
    readonly property real turn: fan ? 0.25 * 1.5 * 180 / Math.PI : 0
    readonly property real lift: fan ? 60 : 0

    function follow() {
        const target = deck.controller.currentIndex
        if (view.count === 0 || view.currentIndex === target)
            return
        if (target === (view.currentIndex + 1) % view.count)
            view.incrementCurrentIndex()
        else if (target === (view.currentIndex - 1 + view.count) % view.count)
            view.decrementCurrentIndex()
        else
            view.currentIndex = target
    }

    Connections {
        target: deck.controller
        function onUpdated() { deck.follow() }
    }

    PathView {
        id: view
        objectName: "cardDeck"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: deck.deckHeight
        clip: !deck.fan
        model: deck.controller.Items
        pathItemCount: 3
        preferredHighlightBegin: 0.5
        preferredHighlightEnd: 0.5
        highlightRangeMode: PathView.StrictlyEnforceRange
        highlightMoveDuration: 300
        snapMode: PathView.SnapOneItem
        interactive: count > 1

        path: Path {
            startX: view.width / 2 - deck.reach
            startY: view.height / 2 - deck.lift
            PathLine { x: view.width / 2; y: view.height / 2 }
            PathLine { x: view.width / 2 + deck.reach; y: view.height / 2 - deck.lift }
        }

        onDraggingChanged: deck.controller.holdAutoAdvance(dragging)
        onMovementEnded: {
            if (currentIndex !== deck.controller.currentIndex)
                deck.controller.SetIndex(currentIndex)
        }

        delegate: WordCard {
            id: cardItem
            required property var modelData
            required property int index
            objectName: PathView.isCurrentItem ? "currentCard" : "card_" + index
            face: modelData
            mark: String(modelData.number)
            width: deck.cardWidth
            height: view.height
            // The view centres each card on the path, so its centre's offset from the middle
            // tells how far along the path it sits.
            rotation: deck.fan ? deck.turn * (x + width / 2 - view.width / 2) / deck.reach : 0
            z: PathView.isCurrentItem ? 2 : 1
            // The neighbours of the fan lie mostly outside the window: screen readers hear the
            // card in front only.
            Accessible.ignored: !PathView.isCurrentItem
            TapHandler {} // taps give feedback only
        }
    }

    IconButton {
        objectName: "previousButton"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        iconName: "chevron_left"
        iconSize: 40
        color: "white"
        z: 5
        visible: view.count > 1
        accessibleName: LocService.Acc_PreviousCard
        onActivated: deck.controller.Previous()
    }
    IconButton {
        objectName: "nextButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        iconName: "chevron_right"
        iconSize: 40
        color: "white"
        z: 5
        visible: view.count > 1
        accessibleName: LocService.Acc_NextCard
        onActivated: deck.controller.Next()
    }
}
