#pragma once

#include "core/services/config_service.h"
#include "core/services/tts_service.h"

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

class QJSEngine;
class QQmlEngine;

// QML's door to the current settings and speech instances: `Services.config.LangUi`,
// `Services.tts.langNat`. The properties follow ConfigService::I() when it is replaced.
class ServicesBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Services)
    QML_SINGLETON
    Q_PROPERTY(ConfigService *config READ config NOTIFY configChanged)
    Q_PROPERTY(TtsService *tts READ tts NOTIFY ttsChanged)
public:
    explicit ServicesBridge(QObject *parent = nullptr);
    static ServicesBridge *global();
    static ServicesBridge *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] ConfigService *config() const;
    [[nodiscard]] TtsService *tts() const;

    // Tells QML that TtsService::I() changed.
    void notifyTtsChanged() { emit ttsChanged(); }

signals:
    void configChanged();
    void ttsChanged();
};
