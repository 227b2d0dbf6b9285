#pragma once

#include "app.h"
#include "fake_speech_engine.h"
#include "home_controller.h"
#include "key_value_store.h"
#include "navigator.h"
#include "service_registry.h"
#include "test_http_server.h"
#include "update_content_controller.h"
#include "wordlane_levels_repo.h"

#include <QDir>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The whole application in-process for view tests: settings, content and temporary files in one
// temporary directory, a fake speech engine, and the content server on loopback. The home screen's
// start-up creates the services itself through its seams.
struct AppTestEnv {
    QTemporaryDir dir;
    TestHttpServer server;
    std::unique_ptr<App> app;

    [[nodiscard]] QString settingsDir() const { return dir.path() + QStringLiteral("/settings"); }
    [[nodiscard]] QString contentDir() const { return dir.path() + QStringLiteral("/content"); }
    [[nodiscard]] QString tempDir() const { return dir.path() + QStringLiteral("/tmp"); }

    AppTestEnv() {
        QDir().mkpath(settingsDir());
        QDir().mkpath(contentDir());
        QDir().mkpath(tempDir());
        server.start();
        HomeController::setConfigDirectory(settingsDir());
        HomeController::setSpeechEngineFactory([] { return std::make_unique<FakeSpeechEngine>(); });
        const QString temp = tempDir();
        UpdateContentController::setTemporaryDirResolver([temp] { return temp; });
    }
    ~AppTestEnv() {
        stop();
        HomeController::setConfigDirectory({});
        HomeController::setSpeechEngineFactory({});
        HomeController::setBuildNumberOverride(std::nullopt);
        UpdateContentController::setTemporaryDirResolver({});
    }

    // Stored settings as a previous run would have left them.
    void seed(const QList<std::pair<const char *, QVariant>> &values) const {
        auto store = KeyValueStore::openNow(settingsDir());
        for (const auto &[key, value] : values) {
            if (value.typeId() == QMetaType::Bool)
                store->setBool(key, value.toBool());
            else if (value.typeId() == QMetaType::Int)
                store->setInt(key, value.toInt());
            else
                store->setString(key, value.toString());
        }
        QTRY_VERIFY(!store->hasPendingWrites());
    }

    // Starts the application on `route` (home by default) with the loopback repository.
    bool start(const QString &route = {}) {
        auto repo = std::make_unique<WordlaneLevelsRepo>(server.baseUrl());
        const QString content = contentDir();
        repo->setSupportDirResolver([content] { return content; });
        ServiceRegistry::global().put(std::move(repo));
        app = std::make_unique<App>();
        return app->start(route);
    }
    void stop() { app.reset(); }

    [[nodiscard]] static QQuickItem *findItem(QQuickItem *root, const QString &name) {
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
    // An item of the current screen by its objectName.
    [[nodiscard]] static QQuickItem *screenItem(const QString &name) {
        return findItem(Navigator::instance()->currentItem(), name);
    }
    // An item inside a popup (dialog or sheet) by its objectName.
    [[nodiscard]] static QQuickItem *popupItem(QObject *popup, const QString &name) {
        if (!popup)
            return nullptr;
        return findItem(popup->property("contentItem").value<QQuickItem *>(), name);
    }
};
