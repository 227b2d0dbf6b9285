#include "app/app.h"

#include "core/ext/logging.h"

#include "app/app_pages.h"
#include "build_config.h"
#include "core/navigation/navigator.h"
#include "core/platform/cloud_backend.h"
#include "core/registry/service_registry.h"
#include "core/services/loc_service.h"
#include "core/speech_input/audio_input.h"
#include "core/speech_input/speech_recogniser.h"
#include "data/providers/wordlane_levels_repo.h"
#include "utils/enter_presses_buttons.h"
#include "utils/focus_reveal.h"
#include "utils/startup_marks.h"

#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

App::App(QObject *parent) : QObject(parent) {}

App::~App() {
    Navigator::instance()->reset();
    ServiceRegistry::global().clear();
    m_engine.reset();
}

bool App::start(const QString &route) {
    QGuiApplication::setApplicationName(QStringLiteral("Wordlane"));
    QGuiApplication::setOrganizationName(QStringLiteral("Wordlane"));
    QGuiApplication::setApplicationDisplayName(WindowTitle);
    // The desktop groups the window with the installed entry of this name and takes its icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(BuildConfig::AppId));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/images/logo/wl_logo.png")));

    auto &registry = ServiceRegistry::global();
    if (!registry.isRegistered<WordlaneLevelsRepo>())
        registry.put(WordlaneLevelsRepo::createDefault());
    // The learning memory opens its file on a thread of its own while the window comes up; what
    // it cannot do, the learner is told (a memory registered before, as in tests, is started by
    // whoever registered it).
    LearningMemory *created = nullptr;
    if (!registry.isRegistered<LearningMemory>())
        created = registry.put(std::make_unique<LearningMemory>());
    connect(registry.find<LearningMemory>(), &LearningMemory::problem, this, &App::tellMemoryProblem);
    if (created)
        created->start();
    // The microphone and the recogniser are made when the pronunciation screen first asks for them.
    if (!registry.isRegistered<AudioInput>())
        registry.lazyPut<AudioInput>([]() -> std::unique_ptr<AudioInput> { return std::make_unique<MicrophoneInput>(); });
    if (!registry.isRegistered<SpeechRecogniser>())
        registry.lazyPut<SpeechRecogniser>(
            []() -> std::unique_ptr<SpeechRecogniser> { return std::make_unique<PocketsphinxRecogniser>(); });

    // One light look whatever the desktop's dark mode; the style can only be set before the first view.
    static bool styled = false;
    if (!styled) {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "Light");
        styled = true;
    }

    CloudBackend::initDefault();

    m_engine = std::make_unique<QQmlApplicationEngine>();
    prepareEngine(m_engine.get());
    m_engine->load(QUrl(QStringLiteral("qrc:/Wordlane/Main.qml")));
    auto *win = window();
    if (!win) {
        qCWarning(lcApp) << "Wordlane: the main window cannot be built";
        return false;
    }
    StartupMarks::watch(win);
    // Whatever the keyboard focuses is scrolled into sight, on every screen and in every popup.
    connect(win, &QQuickWindow::activeFocusItemChanged, win,
            [win] { revealInScrollArea(win->activeFocusItem()); });
    makeEnterPressButtons(win);
    auto *nav = Navigator::instance();
    nav->setRoutes(AppPages::routes());
    nav->attach(m_engine.get(), win);
    nav->toNamed(route.isEmpty() ? InitialRoute : route);
    return true;
}

void App::tellMemoryProblem(LearningMemory::Problem problem, const QString &detail) {
    auto *loc = LocService::I();
    QString message;
    switch (problem) {
    case LearningMemory::Problem::KeptAside:
        message = loc->Memory_KeptAsideF(detail);
        break;
    case LearningMemory::Problem::TooNew:
        message = loc->Memory_TooNew();
        break;
    case LearningMemory::Problem::InUse:
        message = loc->Memory_InUse();
        break;
    case LearningMemory::Problem::Failed:
        message = loc->Memory_Failed();
        break;
    case LearningMemory::Problem::NotSaved:
        message = loc->Memory_NotSaved();
        break;
    }
    qCWarning(lcApp).noquote() << "Wordlane: learning memory:" << message << detail;
    Navigator::instance()->showSnackbar(loc->Com_Error(), message, 6000);
}

void App::prepareEngine(QQmlEngine *engine) {
    engine->addImportPath(QStringLiteral("qrc:/"));
}

QQuickWindow *App::window() const {
    if (!m_engine || m_engine->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
}
