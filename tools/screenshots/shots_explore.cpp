// Screenshots of the explore scenes in portrait and landscape windows, each with a point chosen.

#include "core/navigation/navigator.h"
#include "modules/activities/explore_card/explore_controller.h"
#include "shot_harness.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(WordlanePlugin)

int main(int argc, char *argv[]) {
    QGuiApplication application(argc, argv);
    const Shots::Options options = Shots::parse(argc, argv);
    auto env = Shots::fixture(options);

    if (!env->start(RouteName::NotFound))
        return 1;
    QQuickWindow *window = env->window();
    Navigator *nav = Navigator::instance();
    bool ok = true;

    // Four shapes with five scenes each make twenty pictures.
    for (const Shots::Shape &shape : Shots::shapes()) {
        window->resize(shape.size);
        // The new size takes effect through the event loop, so it gets time to settle before the
        // first scene opens.
        Shots::settle(300);
        for (const char *scene : {"farm", "kitchen", "street", "classroom", "beach"}) {
            nav->toNamed(RouteName::ExploreSimple, QString::fromLatin1(scene));
            auto *c = qobject_cast<ExploreController *>(nav->currentController());
            ok &= Shots::waitUntil([c] { return c && !c->isLoading(); });
            // A scene without panels is still pictured, just with no point chosen.
            if (c && c->hasPanels()) {
                const ExplorePanel *panel = c->currentPanel();
                // Index 2 is the third point, so the list must exist and hold at least three.
                if (panel->points && panel->points->size() > 2)
                    c->selectPoint(2);
            }
            Shots::settle(1000);
            // The farm scene in portrait and English becomes explore-farm-portrait-en.png.
            ok &= Shots::save(window, options, QStringLiteral("explore-%1-%2").arg(QLatin1String(scene), shape.name));
            nav->back();
            Shots::settle(400);
        }
    }
    return ok ? 0 : 1;
}
