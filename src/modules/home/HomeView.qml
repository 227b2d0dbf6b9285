pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// The home screen: the purple gradient with a spinner until start-up is done, then the logo and
// greeting, the three lesson buttons sliding in and the footer. Rebuilt whole when it turns ready.
PageFrame {
    id: page
    required property HomeController controller
    // What screen readers call the page.
    title: LocService.Main_Wordlane
    showsAppBar: false

    background: Rectangle {
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#BA68C8" }
            GradientStop { position: 1.0; color: "#6A1B9A" }
        }
    }

    loading: !page.controller.isReady

    Loader {
        id: content
        objectName: "homeContent"
        anchors.fill: parent
        active: page.controller.isReady
        // A file of its own rather than an inline component: the Loader of Qt 6.4 cannot build
        // a bound inline component, since it gives the item a context of its own.
        Component.onCompleted: setSource("HomeContent.qml", { controller: page.controller })
    }
}
