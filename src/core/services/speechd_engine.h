#pragma once

#include "core/services/speech_engine.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <memory>

// The platform's speech engine. On a system with speech-dispatcher this is SpeechdEngine;
// otherwise an engine that speaks nothing and says so once.
std::unique_ptr<SpeechEngine> createPlatformSpeechEngine();

#ifdef WORDLANE_HAVE_LIBSPEECHD

class QThreadPool;

// speech-dispatcher through libspeechd. Every blocking libspeechd call runs on one worker thread
// (which keeps them in order); results come back to the thread that owns the engine.
//
// Start-up stays fast: the connection is opened in the background as soon as the engine exists,
// and voices and languages come from the espeak-ng voice files (a few milliseconds) instead of
// speech-dispatcher's voice listing, which returns every language with every variant (over
// 13,000 entries, seconds of work). The listing is the fallback when no espeak-ng data is found.
class SpeechdEngine : public QObject, public SpeechEngine {
    Q_OBJECT
public:
    SpeechdEngine();
    ~SpeechdEngine() override;

    QCoro::Task<> awaitSpeakCompletion(bool on) override;
    QCoro::Task<QList<QVariantMap>> getVoices() override;
    QCoro::Task<QStringList> getLanguages() override;
    QCoro::Task<> setSpeechRate(double rate) override;
    QCoro::Task<> setLanguage(QString language) override;
    QCoro::Task<> setVoice(QVariantMap voice) override;
    QCoro::Task<> stop() override;
    QCoro::Task<> speak(QString text) override;

    // Speech rate (0.5 normal) onto speech-dispatcher's scale -100..100 (0 normal).
    [[nodiscard]] static int toSpeechdRate(double rate);
    // The voices named by an espeak-ng data directory's language files; empty when none.
    [[nodiscard]] static QList<QVariantMap> espeakVoices(const QString &dataDirectory);

    struct Connection;

signals:
    void utteranceEnded(qulonglong messageId);

private:
    void markEnded(qulonglong messageId);
    QCoro::Task<QList<QVariantMap>> voices();

    std::shared_ptr<Connection> m_connection;
    std::unique_ptr<QThreadPool> m_worker;
    bool m_awaitCompletion = false;
    QSet<qulonglong> m_waiting;
    QSet<qulonglong> m_ended;
    std::optional<QList<QVariantMap>> m_voices;
};

#endif
