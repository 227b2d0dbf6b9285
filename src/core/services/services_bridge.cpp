/*
 * Gives QML one shared object whose getters look up the current service on each read, so a
 * replaced instance needs only a change signal.
 */
#include "core/services/services_bridge.h"

#include "core/services/config_service.h"
#include "core/services/tts_service.h"

#include <QCoreApplication>
#include <QJSEngine>

ServicesBridge::ServicesBridge(QObject *parent) : QObject(parent) {
    connect(ConfigServiceEvents::global(), &ConfigServiceEvents::instanceChanged, this,
            &ServicesBridge::configChanged);
}

ServicesBridge *ServicesBridge::global() {
    // The first call needs a living application object, which becomes the parent.
    static auto *bridge = new ServicesBridge(QCoreApplication::instance());
    return bridge;
}

ServicesBridge *ServicesBridge::create(QQmlEngine *, QJSEngine *) {
    ServicesBridge *bridge = global();
    // Otherwise the QML engine would take ownership and could delete the bridge that global()
    // keeps returning.
    QJSEngine::setObjectOwnership(bridge, QJSEngine::CppOwnership);
    return bridge;
}

ConfigService *ServicesBridge::config() const {
    return ConfigService::I();
}
TtsService *ServicesBridge::tts() const {
    return TtsService::I();
}
