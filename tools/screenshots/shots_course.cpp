// Screenshots of the course screen, its activity chooser, both settings tabs and the voice chooser.

#include "app.h"
#include "config_service.h"
#include "course_controller.h"
#include "loc_service.h"
#include "navigator.h"
#include "service_registry.h"
#include "settings_controller.h"
#include "shot_harness.h"
#include "speech_engine.h"
#include "tts_service.h"
#include "wordlane_levels_repo.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(WordlanePlugin)

namespace {

// A silent engine with a few voices, so the voice chooser shows the same rows on every machine.
class ShotSpeechEngine : public SpeechEngine {
public:
    QCoro::Task<> awaitSpeakCompletion(bool) override { co_return; }
    QCoro::Task<QList<QVariantMap>> getVoices() override {
        co_return QList<QVariantMap>{
            {{"name", "English (America)"}, {"locale", "en-US"}},
            {{"name", "English (Great Britain)"}, {"locale", "en-GB"}},
            {{"name", "English (Scotland)"}, {"locale", "en-GB-scotland"}},
            {{"name", "Russian"}, {"locale", "ru-RU"}},
        };
    }
    QCoro::Task<QStringList> getLanguages() override { co_return QStringList{"en-US", "ru-RU"}; }
    QCoro::Task<> setSpeechRate(double) override { co_return; }
    QCoro::Task<> setLanguage(QString) override { co_return; }
    QCoro::Task<> setVoice(QVariantMap) override { co_return; }
    QCoro::Task<> stop() override { co_return; }
    QCoro::Task<> speak(QString) override { co_return; }
};

QQuickItem *findItem(QQuickItem *root, const QString &name) {
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication application(argc, argv);
    const Shots::Options options = Shots::parse(argc, argv);
    auto &registry = ServiceRegistry::global();

    auto config = std::make_unique<ConfigService>();
    QCoro::waitFor(config->init());
    config->setLangUi(options.language == QLatin1String("ru") ? QStringLiteral("ru_RU")
                                                              : QStringLiteral("en_US"));
    config->setIsFirstRun(false);
    registry.put(std::move(config));

    auto tts = std::make_unique<TtsService>(std::unique_ptr<SpeechEngine>(new ShotSpeechEngine));
    QCoro::waitFor(tts->init());
    registry.put(std::move(tts));

    auto repo = WordlaneLevelsRepo::createDefault();
    QCoro::waitFor(repo->getAppInfo());
    registry.put(std::move(repo));

    App app;
    if (!app.start(AppPages::NotFound))
        return 1;
    QQuickWindow *window = app.window();
    Navigator *nav = Navigator::instance();
    bool ok = true;

    nav->toNamed(QStringLiteral("/module"),
                 QStringList{QStringLiteral("hello_module"), LocService::I()->Main_AllLevel()});
    auto *course = qobject_cast<CourseController *>(nav->currentController());
    ok &= Shots::waitUntil([course] { return course && !course->isLoading(); });
    Shots::settle(1500);
    ok &= Shots::save(window, options, QStringLiteral("course"));

    course->_handleTap(0, 0);
    ok &= Shots::waitUntil([nav] { return nav->openPopupCount() > 0; });
    Shots::settle();
    ok &= Shots::save(window, options, QStringLiteral("course-chooser"));
    nav->closePopups();
    ok &= Shots::waitUntil([nav] { return nav->openPopupCount() == 0; });

    nav->back();
    nav->toNamed(QStringLiteral("/settings"));
    Shots::settle();
    ok &= Shots::save(window, options, QStringLiteral("settings-common"));

    if (QQuickItem *tabs = findItem(nav->currentItem(), QStringLiteral("settingsTabs")))
        tabs->setProperty("currentIndex", 1);
    Shots::settle();
    ok &= Shots::save(window, options, QStringLiteral("settings-info"));
    if (QQuickItem *tabs = findItem(nav->currentItem(), QStringLiteral("settingsTabs")))
        tabs->setProperty("currentIndex", 0);
    Shots::settle();

    auto *settings = qobject_cast<SettingsController *>(nav->currentController());
    settings->ChooseVoiceEn();
    ok &= Shots::waitUntil([nav] { return nav->openPopupCount() > 0; });
    Shots::settle();
    ok &= Shots::save(window, options, QStringLiteral("settings-voices"));
    nav->closePopups();
    Shots::waitUntil([nav] { return nav->openPopupCount() == 0; });
    return ok ? 0 : 1;
}
