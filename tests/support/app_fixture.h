#pragma once

#include "app/app.h"
#include "core/memory/learning_memory.h"
#include "core/navigation/navigator.h"
#include "core/registry/service_registry.h"
#include "core/services/config_service.h"
#include "core/services/tts_service.h"
#include "data/providers/wordlane_levels_repo.h"
#include "fake_speech_engine.h"
#include "test_http_server.h"

#include <QList>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <memory>
#include <utility>

// Everything a test of a screen or a service needs, on one temporary root: settings, local content
// and temporary files in folders of their own, speech on the recording fake engine, and the content
// repository against a loopback server (or against nobody). The home screen's start-up seams point
// at the same places, so an application started here never touches the learner's own files.
class ServicesFixture {
public:
    enum class Services {
        Registered, // settings, speech and repository registered and initialised before any screen
        ByHome,     // only the repository; the home screen's start-up brings up the rest
    };
    enum class Server { Loopback, None };

    struct Options {
        Services services = Services::Registered;
        Server server = Server::Loopback;
        QString langUi = QStringLiteral("en_US");
        QList<QVariantMap> voices;
        QStringList languages = {QStringLiteral("en-US"), QStringLiteral("ru-RU")};
        // A content directory to read from instead of an empty temporary one (never written to).
        QString contentDir;
        // A content server that runs already (instead of the loopback one or none).
        QString serverUrl;
        // The learning memory open on a file under the root; without it a memory that is never
        // opened stands in (it records nothing), so that no test reaches the learner's own.
        bool memory = false;
    };

    ServicesFixture();
    explicit ServicesFixture(Options options);
    virtual ~ServicesFixture();
    ServicesFixture(const ServicesFixture &) = delete;
    ServicesFixture &operator=(const ServicesFixture &) = delete;

    [[nodiscard]] bool isValid() const { return m_valid; }
    [[nodiscard]] QString root() const { return m_root.path(); }
    [[nodiscard]] QString settingsDir() const;
    [[nodiscard]] QString contentDir() const;
    [[nodiscard]] QString tempDir() const;

    // Settings as an earlier run would have left them on disk (before the services start).
    void seed(const QList<std::pair<const char *, QVariant>> &values) const;
    // Writes <kind>/<name>.json into the local content directory.
    void writeDocument(const QString &kind, const QString &name, const QByteArray &json) const;
    // A dictionary document with the given words; each word is "name" or "name|ru translation".
    [[nodiscard]] static QByteArray dictionary(const QString &title, const QStringList &words);

    // Opens a screen without a view (controller tests) over the current one.
    ScreenController *openController(const QString &route, BindingFactory binding,
                                     const QVariant &argument = {});

    // Null until the services exist (with Services::ByHome, until the home screen made them).
    ConfigService *config = nullptr;
    TtsService *tts = nullptr;
    FakeSpeechEngine *engine = nullptr;
    WordlaneLevelsRepo *repo = nullptr;
    LearningMemory *memory = nullptr;
    TestHttpServer server;
    Navigator *const nav = Navigator::instance();

protected:
    // The repository on this fixture's content directory and server; registered and settled.
    void registerRepository();
    void refreshServices();

private:
    void registerServices();

    Options m_options;
    QTemporaryDir m_root;
    bool m_valid = false;
};

// The whole application in-process on a ServicesFixture: start it on a route and find what is on
// screen.
class AppFixture : public ServicesFixture {
public:
    using ServicesFixture::ServicesFixture;
    ~AppFixture() override;

    // Starts the application on `route` (home by default).
    bool start(const QString &route = {});
    void stop();
    [[nodiscard]] App *app() const { return m_app.get(); }
    [[nodiscard]] QQuickWindow *window() const;

    // The item called `name` in the tree under root, or null.
    [[nodiscard]] static QQuickItem *findItem(QQuickItem *root, const QString &name);
    // An item of the current screen by its objectName.
    [[nodiscard]] static QQuickItem *screenItem(const QString &name);
    // A popup's content, where its rows live, and an item inside it by its objectName.
    [[nodiscard]] static QQuickItem *popupContent(QObject *popup);
    [[nodiscard]] static QQuickItem *popupItem(QObject *popup, const QString &name);
    // What a screen reader announces for an open popup: the title of the frame around its contents.
    [[nodiscard]] static QString popupName(QObject *popup);
    // The open popup (dialog or sheet) called `name`, or null.
    [[nodiscard]] static QObject *openPopup(const QString &name);
    // Presses a button as a tap does.
    static void click(QObject *button);

private:
    std::unique_ptr<App> m_app;
};
