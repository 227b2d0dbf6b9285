#pragma once

#include "core/models/tts_voice.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class SpeechEngine;
struct Translations;

// Speaks English words and their Russian translations. The engine is created by init(); until
// then every speaking call does nothing. A word asked for again right after itself is spoken
// slowly.
class TtsService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Reached through Services.tts")
    Q_PROPERTY(QString langEn READ langEn NOTIFY languagesChanged)
    Q_PROPERTY(QString langNat READ langNat NOTIFY languagesChanged)

public:
    using EngineFactory = std::function<std::unique_ptr<SpeechEngine>()>;

    static constexpr double NormalRate = 0.5;
    static constexpr double SlowRate = 1.0 / 6.0;
    static constexpr const char *SampleEn = "Hello my friend, how are you?";
    static constexpr const char16_t *SampleNat = u"Привет мой друг, как твои дела?";

    // Without a factory, init() creates the platform's engine.
    explicit TtsService(EngineFactory factory = {}, QObject *parent = nullptr);
    // Takes a ready engine (tests hand in a fake).
    explicit TtsService(std::unique_ptr<SpeechEngine> engine, QObject *parent = nullptr);
    ~TtsService() override;

    [[nodiscard]] static TtsService *I();
    static void setI(TtsService *instance);

    QCoro::Task<> init();
    QCoro::Task<> InitWindows();

    QCoro::Task<> playEn(QString text);
    QCoro::Task<> playNat(QString text);
    QCoro::Task<> playTranslate(std::optional<QList<Translations>> translations);
    [[nodiscard]] static QString findTranslate(const std::optional<QList<Translations>> &translations);
    QCoro::Task<QList<TtsVoice>> GetVoicesEn();
    QCoro::Task<QList<TtsVoice>> GetVoicesNat();
    QCoro::Task<> playEnCustom(TtsVoice voice);
    QCoro::Task<> playNatCustom(TtsVoice voice);
    // Silences speech at once (a closing screen calls it); a waiting play call then finishes.
    QCoro::Task<> stop();

    [[nodiscard]] QString langEn() const { return m_langEn; }
    [[nodiscard]] QString langNat() const { return m_langNat; }
    [[nodiscard]] QString lastEnText() const { return m_lastEnText; }
    [[nodiscard]] bool isInitialised() const { return m_engine != nullptr; }

    // QML: fire-and-forget previews from the voice chooser.
    Q_INVOKABLE void previewEn(const TtsVoice &voice);
    Q_INVOKABLE void previewNat(const TtsVoice &voice);

    // How long an utterance may take before it counts as done: base + perCharacter * length,
    // stretched for slow speech.
    void setUtteranceBound(std::chrono::milliseconds base, std::chrono::milliseconds perCharacter);

signals:
    void languagesChanged();

private:
    QCoro::Task<QList<TtsVoice>> voicesWithPrefix(QString prefix);
    QCoro::Task<> speakWith(std::optional<TtsVoice> voice, QString language, double rate, QString text);

    EngineFactory m_factory;
    std::unique_ptr<SpeechEngine> m_pendingEngine;
    // Shared so that a call still waiting on the engine keeps it alive if the service goes.
    std::shared_ptr<SpeechEngine> m_engine;
    QString m_langEn = QStringLiteral("en-US");
    QString m_langNat = QStringLiteral("ru-RU");
    QString m_lastEnText;
    std::chrono::milliseconds m_boundBase{5000};
    std::chrono::milliseconds m_boundPerChar{250};
};
