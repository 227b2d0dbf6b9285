// Screenshots of the home screen, the first-run language dialog, the content update sheet, the
// content update screen part way through a download, and the about page.

#include "core/navigation/navigator.h"
#include "core/services/config_service.h"
#include "modules/general/update_content/update_content_controller.h"
#include "modules/home/home_controller.h"
#include "shared/language/language_choice.h"
#include "shot_harness.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(WordlanePlugin)

namespace {

// The update screen frozen part way: it shows a progress report instead of downloading.
class FrozenUpdateController : public UpdateContentController {
public:
    void onReady() override {
        setStatus(StatusDownload);
        showDownloadProgress(4404019, 10485760);
    }
};

HomeController *home() {
    return qobject_cast<HomeController *>(Navigator::instance()->currentController());
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication application(argc, argv);
    const Shots::Options options = Shots::parse(argc, argv);
    // A first run whose language is already the one of the pictures (the dialog still comes).
    auto env = Shots::fixture(options, ServicesFixture::Services::ByHome);
    const QString language =
        options.language == QLatin1String("ru") ? QStringLiteral("ru_RU") : QStringLiteral("en_US");
    env->seed({{"langui", language}});
    if (!env->start())
        return 1;
    QQuickWindow *window = env->window();
    Navigator *nav = Navigator::instance();
    bool ok = true;

    ok &= Shots::waitUntil([nav] { return nav->openPopupCount() > 0; });
    Shots::settle();
    ok &= Shots::save(window, options, QStringLiteral("home-first-run"));
    LanguageChoice::instance()->choose(language);
    nav->closePopups();

    ok &= Shots::waitUntil([] { return home() && home()->isReady(); });
    // The served content is newer than none at all, so the update sheet follows.
    ok &= Shots::waitUntil([nav] { return nav->openPopupCount() > 0; });
    Shots::settle(1500);
    ok &= Shots::save(window, options, QStringLiteral("home-update-sheet"));
    nav->closePopups();
    Shots::waitUntil([nav] { return nav->openPopupCount() == 0; });
    Shots::settle(1500);
    ok &= Shots::save(window, options, QStringLiteral("home"));

    const Route *update = nav->findRoute(RouteName::UpdateContent);
    nav->push(Route{update->name, [] { return std::make_unique<FrozenUpdateController>(); }, update->view});
    Shots::settle(1500);
    ok &= Shots::save(window, options, QStringLiteral("update-content"));
    nav->back();

    nav->toNamed(RouteName::About);
    Shots::settle();
    ok &= Shots::save(window, options, QStringLiteral("about"));
    return ok ? 0 : 1;
}
