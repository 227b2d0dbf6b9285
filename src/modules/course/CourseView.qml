pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// One module: its categories, each a heading with the auto-play button over a row of activities.
PageFrame {
    id: page
    required property CourseController controller
    // What screen readers call the page.
    title: page.controller.title
    objectName: "courseView"

    BusyIndicator {
        objectName: "courseLoading"
        anchors.centerIn: parent
        visible: page.controller.isLoading
        running: visible
        Accessible.name: LocService.Acc_Loading
    }

    ScrollView {
        id: scroll
        objectName: "courseScroll"
        anchors.fill: parent
        visible: !page.controller.isLoading
        contentWidth: availableWidth
        // The scroll bar has a lane of its own on the right: it never lies over the activities.
        rightPadding: ScrollBar.vertical.visible ? ScrollBar.vertical.width : 0

        Column {
            id: column
            objectName: "courseColumn"
            // On a wide window the list keeps a readable width, in the middle.
            width: Math.min(scroll.availableWidth, 960)
            x: (scroll.availableWidth - width) / 2
            bottomPadding: 25

            // The arrows walk the list one control at a time, in the order Tab takes, and stop
            // at its ends; the scroll view would otherwise jump a whole category at a press.
            function step(forward: bool): bool {
                const focused = page.Window.activeFocusItem
                const next = focused ? focused.nextItemInFocusChain(forward) : null
                for (let p = next; p; p = p.parent) {
                    if (p === column) {
                        next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                        return true
                    }
                }
                return true
            }
            Keys.onDownPressed: event => event.accepted = step(true)
            Keys.onUpPressed: event => event.accepted = step(false)

            Repeater {
                model: page.controller.cats

                delegate: Column {
                    id: category
                    required property var modelData
                    required property int index
                    width: parent.width
                    topPadding: 25
                    spacing: 35

                    ActivityCat {
                        objectName: "category_" + category.index
                        name: category.modelData.name
                        autoAccessibleName: category.modelData.accessibleAutoName
                        x: 12
                        onPlay: page.controller.PlayCategory(category.index)
                    }

                    Flow {
                        width: parent.width
                        spacing: 30

                        Repeater {
                            model: category.modelData.activities

                            delegate: ActivityButton {
                                required property var modelData
                                required property int index
                                objectName: "activity_" + category.index + "_" + index
                                width: Math.min(parent ? parent.width : page.width, 450)
                                title: modelData.name
                                image: modelData.image
                                isDev: modelData.isDev
                                isUnsupported: modelData.isUnsupported
                                hasCounter: modelData.hasCounter
                                counter: modelData.counter
                                knownText: page.controller.knownTexts[category.index]?.[index] ?? ""
                                accessibleName: page.controller.accessibleNames[category.index]?.[index] ?? modelData.accessibleName
                                onClicked: page.controller._handleTap(category.index, index)
                            }
                        }
                    }
                }
            }
        }
    }
}
