#include "fake_speech_engine.h"

#include <QPointer>
#include <QTimer>

#include "core/ext/one_shot.h"


QCoro::Task<> FakeSpeechEngine::awaitSpeakCompletion(bool on) {
    calls << (on ? QStringLiteral("completion:on") : QStringLiteral("completion:off"));
    co_return;
}

QCoro::Task<QList<QVariantMap>> FakeSpeechEngine::getVoices() {
    calls << QStringLiteral("voices");
    co_return QList<QVariantMap>(voices); // a copy: g++ 12 would move a member named here
}

QCoro::Task<QStringList> FakeSpeechEngine::getLanguages() {
    calls << QStringLiteral("languages");
    co_return QStringList(languages);
}

QCoro::Task<> FakeSpeechEngine::setSpeechRate(double rate) {
    calls << QStringLiteral("rate:") + QString::number(rate);
    if (slowSetup) {
        // Answers on a later turn of the event loop, as a daemon does.
        auto sleeping = sleepWithin(this, std::chrono::milliseconds(10));
        co_await std::move(sleeping);
    }
}

QCoro::Task<> FakeSpeechEngine::setLanguage(QString language) {
    calls << QStringLiteral("lang:") + language;
    co_return;
}

QCoro::Task<> FakeSpeechEngine::setVoice(QVariantMap voice) {
    calls << QStringLiteral("voice:") + voice.value("name").toString() + QLatin1Char('/') +
                 voice.value("locale").toString();
    co_return;
}

QCoro::Task<> FakeSpeechEngine::stop() {
    calls << QStringLiteral("stop");
    if (!ignoreStop)
        emit stopped();
    co_return;
}

QCoro::Task<> FakeSpeechEngine::speak(QString text) {
    calls << QStringLiteral("speak:") + text;
    if (hangUtterances) {
        QPointer<FakeSpeechEngine> self(this);
        // Stops may come twice before the queued resume runs; the utterance ends once. An
        // utterance that never ends otherwise ends with the engine, as a real one does.
        auto *end = new OneShot(this);
        connect(this, &FakeSpeechEngine::stopped, end, &OneShot::fire);
        auto waiting = awaitAndRelease(end);
        co_await std::move(waiting);
        if (!self)
            co_return;
    }
    if (utteranceMs > 0 && !hangUtterances) {
        QPointer<FakeSpeechEngine> self(this);
        auto *end = new OneShot(this);
        connect(this, &FakeSpeechEngine::stopped, end, &OneShot::fire);
        QTimer::singleShot(utteranceMs, end, &OneShot::fire);
        auto waiting = awaitAndRelease(end);
        co_await std::move(waiting);
        if (!self)
            co_return;
    }
    emit spoken(text);
}
