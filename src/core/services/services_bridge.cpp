#include "services_bridge.h"

#include "config_service.h"
#include "tts_service.h"

#include <QCoreApplication>
#include <QJSEngine>

ServicesBridge::ServicesBridge(QObject *parent) : QObject(parent) {
    connect(ConfigServiceEvents::global(), &ConfigServiceEvents::instanceChanged, this,
            &ServicesBridge::configChanged);
}

ServicesBridge *ServicesBridge::global() {
    static auto *bridge = new ServicesBridge(QCoreApplication::instance());
    return bridge;
}

ServicesBridge *ServicesBridge::create(QQmlEngine *, QJSEngine *) {
    ServicesBridge *bridge = global();
    QJSEngine::setObjectOwnership(bridge, QJSEngine::CppOwnership);
    return bridge;
}

ConfigService *ServicesBridge::config() const {
    return ConfigService::I();
}
TtsService *ServicesBridge::tts() const {
    return TtsService::I();
}
