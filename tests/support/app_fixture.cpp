/*
 * Sets up and tears down the process-wide state that screen tests run on: the service registry,
 * the navigator and the static hooks of the home and update controllers. Construction points the
 * hooks at the temporary root and, for registered services, builds settings, speech, memory and
 * repository at once; otherwise the application's start-up makes settings and speech through those
 * hooks. AppFixture adds the repository and memory if they are absent, starts App and reads the
 * service pointers back from the registry. Because this state is shared, two fixtures must not
 * live at the same time.
 */
#include "app_fixture.h"

#include "app/app.h"
#include "core/platform/key_value_store.h"
#include "core/registry/service_registry.h"
#include "core/services/config_service.h"
#include "core/services/tts_service.h"
#include "data/providers/wordlane_levels_repo.h"
#include "fake_speech_input.h"
#include "modules/general/update_content/update_content_controller.h"
#include "modules/home/home_controller.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QThreadPool>

ServicesFixture::ServicesFixture() : ServicesFixture(Options()) {}

ServicesFixture::ServicesFixture(Options options) : m_options(std::move(options)) {
    auto &registry = ServiceRegistry::global();
    nav->reset();
    registry.clear();
    // The chain stops at the first folder that cannot be made, leaving isValid() false. A folder
    // that exists already counts as success.
    m_valid = m_root.isValid() && QDir().mkpath(settingsDir()) && QDir().mkpath(contentDir()) &&
              QDir().mkpath(tempDir());
    // start() stands left of && so the server is started even when a folder failed. A given
    // serverUrl makes the loopback server unnecessary.
    if (m_options.server == Server::Loopback && m_options.serverUrl.isEmpty())
        m_valid = server.start() && m_valid;

    // The home screen's start-up finds what it needs here when it makes the services itself.
    HomeController::setConfigDirectory(settingsDir());
    // The factory captures this, so the destructor has to withdraw it. Each call points engine at
    // the newest fake.
    HomeController::setSpeechEngineFactory([this] {
        auto fake = std::make_unique<FakeSpeechEngine>();
        fake->voices = m_options.voices;
        fake->languages = m_options.languages;
        engine = fake.get();
        return fake;
    });
    const QString temp = tempDir();
    UpdateContentController::setTemporaryDirResolver([temp] { return temp; });

    if (m_options.services == Services::Registered)
        registerServices();
}

ServicesFixture::~ServicesFixture() {
    // Screens go before the services they may use, and the hooks are emptied afterwards because
    // they refer to this fixture or its folders.
    nav->reset();
    ServiceRegistry::global().clear();
    ConfigService::setI(nullptr);
    TtsService::setI(nullptr);
    HomeController::setConfigDirectory({});
    HomeController::setSpeechEngineFactory({});
    HomeController::setBuildNumberOverride(std::nullopt);
    UpdateContentController::setTemporaryDirResolver({});
    // Work still running on a worker thread (an update unpacking) writes under this fixture's
    // root, which goes next; the waits on that work end when their results are delivered.
    QThreadPool::globalInstance()->waitForDone();
    // Outside a running event loop this pass leaves deferred deletions queued, hence the separate
    // one below.
    QCoreApplication::sendPostedEvents();
    // Closed popups and views go with deleteLater; none may be found by the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString ServicesFixture::settingsDir() const {
    return m_root.path() + QStringLiteral("/settings");
}

QString ServicesFixture::contentDir() const {
    return m_options.contentDir.isEmpty() ? m_root.path() + QStringLiteral("/content") : m_options.contentDir;
}

QString ServicesFixture::tempDir() const {
    return m_root.path() + QStringLiteral("/tmp");
}

void ServicesFixture::registerServices() {
    auto &registry = ServiceRegistry::global();
    auto settings = std::make_unique<ConfigService>(settingsDir());
    QCoro::waitFor(settings->init());
    // Set once init() has finished and before the registry hands the settings to anyone else.
    settings->setLangUi(m_options.langUi);
    settings->setIsFirstRun(false);
    config = registry.put(std::move(settings));
    ConfigService::setI(config);

    auto fake = std::make_unique<FakeSpeechEngine>();
    // The fake is filled in before the speech service takes it over and initialises.
    fake->voices = m_options.voices;
    fake->languages = m_options.languages;
    engine = fake.get();
    auto speech = std::make_unique<TtsService>(std::move(fake));
    QCoro::waitFor(speech->init());
    tts = registry.put(std::move(speech));
    TtsService::setI(tts);
    // Discards calls recorded during initialisation, so a test sees only those it causes.
    engine->takeCalls();

    registerFakeSpeechInput();
    registerRepository();
}

// May run twice: registerServices() calls it, and AppFixture::start() calls it again. Each part
// checks the registry first, so the second call makes nothing new and just looks the repository
// up.
void ServicesFixture::registerRepository() {
    auto &registry = ServiceRegistry::global();
    if (!registry.isRegistered<LearningMemory>()) {
        memory = registry.put(std::make_unique<LearningMemory>(m_root.filePath(QStringLiteral("memory"))));
        if (m_options.memory) {
            // If the wait below times out, the macro fails the test and returns from this
            // function, so the repository is not registered.
            memory->start();
            // The memory opens on a thread of idle priority, which a loaded machine (the
            // sanitizer build beside the tests) may leave waiting for many seconds.
            QTRY_VERIFY_WITH_TIMEOUT(memory->status() != LearningMemory::Status::Opening, 120000);
        }
    }
    if (registry.isRegistered<WordlaneLevelsRepo>()) {
        repo = registry.find<WordlaneLevelsRepo>();
        return;
    }
    // Without a server, port 9 (discard) on loopback: nothing listens, so every server read fails
    // at once.
    QString base = m_options.serverUrl;
    // A given serverUrl wins, then the loopback server's address, then the dead one.
    if (base.isEmpty())
        base = m_options.server == Server::Loopback ? server.baseUrl() : QStringLiteral("http://127.0.0.1:9");
    auto repository = std::make_unique<WordlaneLevelsRepo>(base);
    const QString dir = contentDir();
    // The resolver has to be in place before the first read, which settles the directory.
    repository->setSupportDirResolver([dir] { return dir; });
    // Reading the index settles the local content directory, as the home screen's start-up does.
    QCoro::waitFor(repository->getAppInfo());
    repo = registry.put(std::move(repository));
}

// Needed after the home screen's start-up, which registers services without going through this
// fixture. The engine pointer is not looked up here: the factory hook or registerServices() sets
// it.
void ServicesFixture::refreshServices() {
    auto &registry = ServiceRegistry::global();
    config = registry.findIfRegistered<ConfigService>();
    tts = registry.findIfRegistered<TtsService>();
    repo = registry.findIfRegistered<WordlaneLevelsRepo>();
}

void ServicesFixture::seed(const QList<std::pair<const char *, QVariant>> &values) const {
    auto store = KeyValueStore::openNow(settingsDir());
    // The variant's type picks the setter: true is stored as a bool, 3 as an int, and anything
    // else as text, so 1.5 becomes "1.5".
    for (const auto &[key, value] : values) {
        if (value.typeId() == QMetaType::Bool)
            store->setBool(key, value.toBool());
        else if (value.typeId() == QMetaType::Int)
            store->setInt(key, value.toInt());
        else
            store->setString(key, value.toString());
    }
    // Waits until the writes are done, so that settings opened next on this folder find the
    // values.
    QTRY_VERIFY(!store->hasPendingWrites());
}

void ServicesFixture::writeDocument(const QString &kind, const QString &name, const QByteArray &json) const {
    QDir().mkpath(contentDir() + QLatin1Char('/') + kind);
    QFile file(contentDir() + QLatin1Char('/') + kind + QLatin1Char('/') + name + QStringLiteral(".json"));
    if (file.open(QIODevice::WriteOnly))
        file.write(json);
}

QByteArray ServicesFixture::dictionary(const QString &title, const QStringList &words) {
    QJsonArray items;
    int id = 1;
    for (const QString &word : words) {
        // Splitting an empty word still yields one empty part, so parts[0] exists. Ids count from
        // 1 in list order, and repeated words get separate ids.
        const QStringList parts = word.split(QLatin1Char('|'));
        QJsonObject item{{"id", id++}, {"name", parts[0]}, {"transcription", "t-" + parts[0]}};
        if (parts.size() > 1)
            item["translates"] = QJsonArray{QJsonObject{{"lang", "ru-RU"}, {"name", parts[1]}}};
        items.append(item);
    }
    return QJsonDocument(QJsonObject{{"name", title}, {"items", items}}).toJson();
}

ScreenController *ServicesFixture::openController(const QString &route, BindingFactory binding,
                                                  const QVariant &argument) {
    // The empty QUrl is what leaves the route without a view. The controller is then read back as
    // the navigator's current one.
    nav->push(Route{route, std::move(binding), QUrl()}, argument);
    return nav->currentController();
}

AppFixture::~AppFixture() {
    // The application must go before the base destructor clears the services it runs on.
    stop();
}

bool AppFixture::start(const QString &route) {
    // Both registrations come before App starts, so its start-up finds the test repository and
    // speech input in place.
    registerRepository();
    registerFakeSpeechInput();
    m_app = std::make_unique<App>();
    const bool started = m_app->start(route);
    // Runs whether or not the start succeeded, so the pointers match the registry either way.
    refreshServices();
    return started;
}

void AppFixture::stop() {
    // Harmless when nothing runs, so a test may call stop() itself before the destructor does.
    m_app.reset();
}

QQuickWindow *AppFixture::window() const {
    return m_app ? m_app->window() : nullptr;
}

// Searches depth first along the visual tree, root included: a child's whole subtree is searched
// before its next sibling, and the first match wins if names repeat. A null root gives null, so
// callers can pass a missing screen or popup straight in.
QQuickItem *AppFixture::findItem(QQuickItem *root, const QString &name) {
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

QQuickItem *AppFixture::screenItem(const QString &name) {
    return findItem(Navigator::instance()->currentItem(), name);
}

QQuickItem *AppFixture::popupContent(QObject *popup) {
    return popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
}

QQuickItem *AppFixture::popupItem(QObject *popup, const QString &name) {
    return findItem(popupContent(popup), name);
}

QString AppFixture::popupName(QObject *popup) {
    QQuickItem *content = popupContent(popup);
    // The title sits on the content's parent, not on the popup itself. Without a popup, content or
    // parent the result is an empty string.
    return content && content->parentItem() ? content->parentItem()->property("title").toString() : QString();
}

QObject *AppFixture::openPopup(const QString &name) {
    // Several popups can share a name, for instance a closed one still awaiting deletion, so the
    // opened property decides.
    for (QObject *popup : Navigator::instance()->findChildren<QObject *>(name)) {
        if (popup->property("opened").toBool())
            return popup;
    }
    return nullptr;
}

void AppFixture::click(QObject *button) {
    // Invokes clicked by name without any mouse event, so the button's position and visibility
    // play no part.
    QMetaObject::invokeMethod(button, "clicked");
}
