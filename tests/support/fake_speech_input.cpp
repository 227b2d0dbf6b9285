/*
 * Scripted replacements for the capture device and the recogniser. start() opens the gate through
 * which feed() emits blocks of PCM from inside the call, and stop() or breakDown() closes it. The
 * recogniser never looks into the sound: it hands out the queued results in order and keeps the
 * arguments of the last call for the test to check.
 */
#include "fake_speech_input.h"

#include "core/registry/service_registry.h"

#include <QtEndian>

#include <cmath>

bool FakeAudioInput::start() {
    ++starts;
    if (startFails) {
        emit failed(QStringLiteral("the capture device cannot be opened"));
        return false;
    }
    m_active = true;
    return true;
}

void FakeAudioInput::stop() {
    if (m_active)
        ++stops;
    m_active = false;
}

void FakeAudioInput::feed(int ms, int peak) {
    constexpr int BlockMs = 100;
    // m_active is tested again before each block, so a slot that stops the recording ends the feed
    // early. feed(250, p) gives blocks of 100, 100 and 50 ms.
    for (int done = 0; done < ms && m_active; done += BlockMs) {
        const int n = SampleRate * std::min(BlockMs, ms - done) / 1000;
        QByteArray pcm(n * 2, Qt::Uninitialized);
        for (int i = 0; i < n; ++i) {
            const auto sample = static_cast<qint16>(peak * std::sin(2.0 * M_PI * 440.0 * i / SampleRate));
            qToLittleEndian(sample, pcm.data() + 2 * i);
        }
        emit samples(pcm);
    }
}

void FakeAudioInput::breakDown() {
    // Cleared before the signal, so that a slot on failed() already finds the device inactive.
    m_active = false;
    emit failed(QStringLiteral("the device went away"));
}

QCoro::Task<QStringList> FakeRecogniser::prepare(QStringList entries) {
    QStringList known;
    if (loadFails)
        co_return known;
    for (const QString &entry : entries) {
        const QString spoken = spokenForm(entry);
        if (!spoken.isEmpty() && !unknown.contains(spoken) && !known.contains(spoken))
            known << spoken;
    }
    co_return known;
}

QCoro::Task<Recognition> FakeRecogniser::recognise(QByteArray pcm, QStringList grammar, QString practised) {
    ++recognitions;
    lastGrammar = grammar;
    lastPractised = practised;
    lastSamples = pcm;
    co_return results.isEmpty() ? Recognition{} : results.takeFirst();
}

void registerFakeSpeechInput() {
    auto &registry = ServiceRegistry::global();
    if (!registry.isRegistered<AudioInput>())
        registry.put<AudioInput>(std::make_unique<FakeAudioInput>());
    if (!registry.isRegistered<SpeechRecogniser>())
        registry.put<SpeechRecogniser>(std::make_unique<FakeRecogniser>());
}
