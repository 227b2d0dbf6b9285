// Screenshots of the home screen, the first-run language dialog, the content update sheet, the
// content update screen part way through a download, and the about page.

#include "app.h"
#include "config_service.h"
#include "home_controller.h"
#include "language_dialog.h"
#include "navigator.h"
#include "service_registry.h"
#include "shot_harness.h"
#include "speech_engine.h"
#include "update_content_controller.h"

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
    HomeController::setSpeechEngineFactory([] { return Shots::silentEngine(); });

    // A first run whose language is already the one of the pictures (the dialog still comes).
    auto config = std::make_unique<ConfigService>();
    QCoro::waitFor(config->init());
    const QString language =
        options.language == QLatin1String("ru") ? QStringLiteral("ru_RU") : QStringLiteral("en_US");
    config->setLangUi(language);
    ServiceRegistry::global().put(std::move(config));

    App app;
    if (!app.start())
        return 1;
    QQuickWindow *window = app.window();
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

    nav->to(
        UpdateContentController::viewUrl(), [] { return std::make_unique<FrozenUpdateController>(); }, {},
        false, QStringLiteral("/update-content"));
    Shots::settle(1500);
    ok &= Shots::save(window, options, QStringLiteral("update-content"));
    nav->back();

    nav->toNamed(QStringLiteral("/about"));
    Shots::settle();
    ok &= Shots::save(window, options, QStringLiteral("about"));
    return ok ? 0 : 1;
}
