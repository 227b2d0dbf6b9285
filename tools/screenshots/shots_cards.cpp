// Screenshots of the flash cards and the automatic mode, in portrait and landscape windows.

#include "core/navigation/navigator.h"
#include "core/services/config_service.h"
#include "modules/activities/dict_auto/dict_auto_controller.h"
#include "modules/activities/dict_card/dict_card_controller.h"
#include "shot_harness.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML plugin has to be imported by name in the program, or its types are not
// registered with the engine.
Q_IMPORT_QML_PLUGIN(WordlanePlugin)

int main(int argc, char *argv[]) {
    // The application object takes argc by reference and removes the options Qt knows, such as
    // -platform, so it must come before the program's own arguments are parsed.
    QGuiApplication application(argc, argv);
    const Shots::Options options = Shots::parse(argc, argv);
    auto env = Shots::fixture(options);
    // With this set, the automatic mode opens straight on its cards; the last picture turns it off
    // to get the parameters dialog.
    ConfigService::I()->setIsAutoRemeber(true);

    if (!env->start(RouteName::NotFound))
        return 1;
    QQuickWindow *window = env->window();
    Navigator *nav = Navigator::instance();
    // The &= operator does not short-circuit, so a failed wait or save does not skip the later
    // pictures; it only makes the exit code 1.
    bool ok = true;

    const struct {
        const char *name;
        QSize size;
    } shapes[] = {{"portrait", QSize(480, 860)}, {"landscape", QSize(1000, 620)}, {"smallest", QSize(360, 560)}};

    for (const auto &shape : shapes) {
        window->resize(shape.size);
        nav->toNamed(RouteName::DictCard, QStringLiteral("animals"));
        auto *cards = qobject_cast<DictCardController *>(nav->currentController());
        ok &= Shots::waitUntil([cards] { return cards && !cards->isLoading(); });
        cards->Next(); // the second card, so the fan shows a card on either side
        Shots::settle(1500);
        ok &= Shots::save(window, options, QStringLiteral("cards-%1").arg(shape.name));
        // Each toNamed is paired with a back, so screens do not pile up from one shape to the
        // next.
        nav->back();

        nav->toNamed(RouteName::DictAuto, QStringLiteral("fruit_vegetables"));
        auto *autoPlay = qobject_cast<DictAutoController *>(nav->currentController());
        ok &= Shots::waitUntil([autoPlay] { return autoPlay && !autoPlay->isLoading(); });
        autoPlay->StartPause(); // hold the card still for the picture
        Shots::settle(1500);
        ok &= Shots::save(window, options, QStringLiteral("auto-%1").arg(shape.name));
        nav->back();
        Shots::settle(400);
    }

    // The parameters dialog over the automatic mode.
    window->resize(shapes[0].size);
    // This has to change before the screen is opened, since the dialog is expected to come up with
    // it.
    ConfigService::I()->setIsAutoRemeber(false);
    nav->toNamed(RouteName::DictAuto, QStringLiteral("animals"));
    ok &= Shots::waitUntil([nav] { return nav->openPopupCount() > 0; });
    Shots::settle(800);
    ok &= Shots::save(window, options, QStringLiteral("auto-params"));
    nav->closePopups();
    Shots::settle(300);
    return ok ? 0 : 1;
}
