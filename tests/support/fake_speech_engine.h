#pragma once

#include "core/services/speech_engine.h"

#include <QObject>
#include <QStringList>

// A speech engine that records every call as a line of text and completes at once:
//   "completion:on", "voices", "languages", "rate:0.5", "lang:en-US", "voice:name/locale",
//   "stop", "speak:cat".
// With hangUtterances set, speak() finishes only when stop() is called, or, with ignoreStop too,
// never (like an engine without an audio device); with utteranceMs, each takes that long.
class FakeSpeechEngine : public QObject, public SpeechEngine {
    Q_OBJECT
public:
    QStringList calls;
    QList<QVariantMap> voices;
    QStringList languages;
    bool hangUtterances = false;
    bool ignoreStop = false;
    // Each utterance takes this long to be spoken (a slow voice), unless stopped.
    int utteranceMs = 0;
    // With slowSetup set, setting the rate finishes only on a later turn of the event loop.
    bool slowSetup = false;

    // Calls recorded since the last takeCalls(), then forgets them.
    QStringList takeCalls() { return std::exchange(calls, {}); }
    // Convenience for voice lists: {"name": name, "locale": locale}.
    static QVariantMap voice(const QString &name, const QString &locale) {
        return {{"name", name}, {"locale", locale}};
    }

    QCoro::Task<> awaitSpeakCompletion(bool on) override;
    QCoro::Task<QList<QVariantMap>> getVoices() override;
    QCoro::Task<QStringList> getLanguages() override;
    QCoro::Task<> setSpeechRate(double rate) override;
    QCoro::Task<> setLanguage(QString language) override;
    QCoro::Task<> setVoice(QVariantMap voice) override;
    QCoro::Task<> stop() override;
    QCoro::Task<> speak(QString text) override;

signals:
    void stopped();
    void spoken(const QString &text);
};
