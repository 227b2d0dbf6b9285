#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <QCoro/QCoroTask>

// The calls TtsService makes to a text-to-speech engine, all asynchronous. Arguments are taken by
// value: a coroutine outlives its caller's temporaries.
class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;

    // On: speak() finishes only when the utterance has been spoken to its end or stopped.
    virtual QCoro::Task<> awaitSpeakCompletion(bool on) = 0;
    // Voices as maps with at least "name" and "locale".
    virtual QCoro::Task<QList<QVariantMap>> getVoices() = 0;
    // Language tags such as "en-US".
    virtual QCoro::Task<QStringList> getLanguages() = 0;
    // 0.5 is the normal speed; smaller is slower.
    virtual QCoro::Task<> setSpeechRate(double rate) = 0;
    virtual QCoro::Task<> setLanguage(QString language) = 0;
    // {"name": ..., "locale": ...}
    virtual QCoro::Task<> setVoice(QVariantMap voice) = 0;
    // Cuts off whatever is being spoken; a waiting speak() then finishes.
    virtual QCoro::Task<> stop() = 0;
    virtual QCoro::Task<> speak(QString text) = 0;
};
