pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlane

PageFrame {
    id: page
    required property ExploreController controller
    title: page.controller.upperTitle
    // Screen readers name the screen by what it is, a name that stays while its content loads
    // (the lesson's name comes with the first question, from the announcer).
    Accessible.name: LocService.Acc_ExplorePage
    objectName: "exploreView"
    focus: true

    background: Rectangle { color: "#f3e5f5" }

    // A panel shown for the first time has its picture centred in the window.
    Binding {
        target: page.controller
        property: "windowWidth"
        value: page.Window.width
    }
    Binding {
        target: page.controller
        property: "areaSize"
        value: Qt.size(area.width, area.height)
    }

    // Ctrl or Shift with an arrow pans the picture; a plain arrow goes to the points; S says the
    // chosen word and T its translation.
    Keys.onPressed: (event) => {
        const step = 40
        if (event.modifiers & (Qt.ControlModifier | Qt.ShiftModifier)) {
            if (event.key === Qt.Key_Left) page.controller.dragBy(-step, 0)
            else if (event.key === Qt.Key_Right) page.controller.dragBy(step, 0)
            else if (event.key === Qt.Key_Up) page.controller.dragBy(0, -step)
            else if (event.key === Qt.Key_Down) page.controller.dragBy(0, step)
            else return
        } else if (event.key === Qt.Key_Right || event.key === Qt.Key_Down) {
            page.focusPoint(0)
        } else if (event.key === Qt.Key_Left || event.key === Qt.Key_Up) {
            page.focusPoint(pointRepeater.count - 1)
        } else if (event.key === Qt.Key_S && page.controller.hasSelection) {
            page.controller.speakWord()
        } else if (event.key === Qt.Key_T && page.controller.hasSelection) {
            page.controller.speakTranslation()
        } else {
            return
        }
        event.accepted = true
    }
    takesKeys: true

    function focusPoint(index: int) {
        const spot = pointRepeater.itemAt(index)
        if (spot)
            spot.forceActiveFocus(Qt.TabFocusReason)
    }

    loading: page.controller.isLoading

    noData: !page.controller.isLoading && !page.controller.hasPanels

    // The canvas spans the window's width, so a picture centred in the window is centred on it.
    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 8
        visible: !page.controller.isLoading && page.controller.hasPanels

        // The panels' chips, wrapping: 8 apart within a line, 4 between lines.
        Flow {
            objectName: "chips"
            Layout.fillWidth: true
            Layout.leftMargin: 6
            Layout.rightMargin: 6
            spacing: 4
            Repeater {
                model: page.controller.panelNames.length
                delegate: TabChip {
                    required property int index
                    objectName: "chip" + index
                    text: page.controller.panelNames[index] ?? ""
                    selected: index === page.controller.currentIndex
                    onActivated: page.controller.showPanel(index)
                }
            }
        }

        Item {
            id: area
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            // A picture larger than the area is shown whole, scaled down with its points, taps and
            // drags; one that fits is shown at its own size.
            readonly property real fit: page.controller.fit

            Item {
                id: stage
                objectName: "stage"
                width: area.width / area.fit
                height: area.height / area.fit
                scale: area.fit
                transformOrigin: Item.TopLeft

                ExploreCanvas {
                    id: canvas
                    objectName: "canvas"
                    anchors.fill: parent
                    controller: page.controller
                }

                // Each point has a stand-in over its disc for the keyboard and screen readers: Tab
                // or the arrows go from point to point in the scene's order, Enter or Space chooses
                // and says it. Taps and drags pass through to the canvas.
                Repeater {
                    id: pointRepeater
                    model: page.controller.points.length
                    delegate: Item {
                        id: spot
                        required property int index
                        readonly property var face: page.controller.points[index]
                            ?? ({ name: "", centreX: 0, centreY: 0, radius: 0, hitRadius: 0, isSelected: false })
                        objectName: "point" + index
                        x: page.controller.offset.x + spot.face.centreX - spot.face.hitRadius
                        y: page.controller.offset.y + spot.face.centreY - spot.face.hitRadius
                        width: spot.face.hitRadius * 2
                        height: width
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: spot.face.name
                        Accessible.selected: spot.face.isSelected
                        Accessible.onPressAction: page.controller.selectPoint(spot.index)
                        // The point comes into sight when it takes the focus.
                        onActiveFocusChanged: if (activeFocus) page.controller.revealPoint(spot.index, stage.width, stage.height)
                        Keys.onPressed: (event) => {
                            if (event.modifiers & (Qt.ControlModifier | Qt.ShiftModifier))
                                return
                            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)
                                page.controller.selectPoint(spot.index)
                            else if (event.key === Qt.Key_Right || event.key === Qt.Key_Down)
                                page.focusPoint((spot.index + 1) % pointRepeater.count)
                            else if (event.key === Qt.Key_Left || event.key === Qt.Key_Up)
                                page.focusPoint((spot.index + pointRepeater.count - 1) % pointRepeater.count)
                            else
                                return
                            event.accepted = true
                        }

                        Rectangle {
                            anchors.centerIn: parent
                            width: Math.max(spot.face.radius * 2, 16) + 8
                            height: width
                            radius: width / 2
                            color: "transparent"
                            border.width: 3
                            border.color: Theme.accentColor
                            visible: spot.activeFocus
                        }
                    }
                }
            }
        }

        // The chosen word with its play and translate buttons, or what to do before any.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            spacing: 4
            Label {
                objectName: "pointName"
                Layout.fillWidth: true
                text: page.controller.hasSelection ? page.controller.upperPointName : LocService.Level_TapPoint
                font.pixelSize: page.controller.hasSelection ? 28 : 22
                font.weight: Font.Black
                color: "black"
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
            IconButton {
                objectName: "playButton"
                visible: page.controller.hasSelection
                iconName: "volume_up"
                iconSize: 40
                color: "#424242"
                accessibleName: LocService.Acc_SayWord
                onActivated: page.controller.speakWord()
            }
            IconButton {
                objectName: "translateButton"
                visible: page.controller.hasSelection
                iconName: "translate"
                iconSize: 40
                color: "#424242"
                accessibleName: LocService.Acc_SayTranslation
                onActivated: page.controller.speakTranslation()
            }
        }
    }
}
