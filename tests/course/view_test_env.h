#pragma once

// The application started in-process for view tests: settings in a temporary directory, speech on
// a recording fake engine, and content from a loopback server.

#include "app.h"
#include "app_test_env.h"
#include "config_service.h"
#include "fake_speech_engine.h"
#include "navigator.h"
#include "service_registry.h"
#include "test_http_server.h"
#include "tts_service.h"
#include "wordlane_levels_repo.h"

#include <QCoro/QCoroTask>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <memory>

struct ViewTestEnv {
    QTemporaryDir configDir;
    QTemporaryDir contentDir;
    TestHttpServer server;
    std::unique_ptr<App> app;
    ConfigService *config = nullptr;
    TtsService *tts = nullptr;
    FakeSpeechEngine *engine = nullptr;
    WordlaneLevelsRepo *repo = nullptr;

    // Registers the services and the repository; the interface speaks English unless told otherwise.
    bool setUp(const QList<QVariantMap> &voices = {}, const QString &langUi = QStringLiteral("en_US")) {
        if (!configDir.isValid() || !contentDir.isValid() || !server.start())
            return false;
        auto &registry = ServiceRegistry::global();

        auto configService = std::make_unique<ConfigService>(configDir.path());
        QCoro::waitFor(configService->init());
        configService->setLangUi(langUi);
        config = registry.put(std::move(configService));
        ConfigService::setI(config);

        auto fake = std::make_unique<FakeSpeechEngine>();
        fake->voices = voices;
        fake->languages = {QStringLiteral("en-US"), QStringLiteral("ru-RU")};
        engine = fake.get();
        auto speech = std::make_unique<TtsService>(std::move(fake));
        QCoro::waitFor(speech->init());
        tts = registry.put(std::move(speech));
        TtsService::setI(tts);

        auto repository = std::make_unique<WordlaneLevelsRepo>(server.baseUrl());
        const QString dir = contentDir.path();
        repository->setSupportDirResolver([dir] { return dir; });
        // Reading the index settles the local content directory, as the home screen does.
        QCoro::waitFor(repository->getAppInfo());
        repo = registry.put(std::move(repository));
        return true;
    }

    bool start(const QString &route) {
        app = std::make_unique<App>();
        return app->start(route);
    }

    ~ViewTestEnv() {
        app.reset(); // closes every screen and empties the registry
        ServiceRegistry::global().clear();
        ConfigService::setI(nullptr);
        TtsService::setI(nullptr);
    }
};

inline QQuickItem *findItem(QQuickItem *root, const QString &name) {
    return AppTestEnv::findItem(root, name);
}

// A popup's content, where its rows live.
inline QQuickItem *popupContent(QObject *popup) {
    return popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
}

inline void click(QObject *button) {
    QMetaObject::invokeMethod(button, "clicked");
}
