#include "fake_speech_engine.h"

#include <QCoro/QCoroSignal>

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
    co_return;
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
    if (hangUtterances)
        co_await qCoro(this, &FakeSpeechEngine::stopped);
    emit spoken(text);
}
