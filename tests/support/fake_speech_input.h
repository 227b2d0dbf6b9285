#pragma once

#include "core/speech_input/audio_input.h"
#include "core/speech_input/speech_recogniser.h"

#include <QList>
#include <QStringList>

// A microphone the test speaks into: feed() delivers samples while it records.
class FakeAudioInput : public AudioInput {
    Q_OBJECT
public:
    bool available = true;
    // start() reports a failure instead of recording.
    bool startFails = false;
    int starts = 0;
    int stops = 0;

    [[nodiscard]] bool isAvailable() const override { return available; }
    bool start() override;
    void stop() override;
    [[nodiscard]] bool isActive() const override { return m_active; }

    // Delivers `ms` milliseconds of a tone at the given peak (0 for silence), in 100 ms blocks;
    // nothing when not recording.
    void feed(int ms, int peak);
    // The device goes away in the middle of a recording.
    void breakDown();

private:
    bool m_active = false;
};

// A recogniser that hears what the test tells it to.
class FakeRecogniser : public SpeechRecogniser {
    Q_OBJECT
public:
    bool available = true;
    // prepare() gives nothing, as when the model does not load.
    bool loadFails = false;
    // Spoken forms it cannot name.
    QStringList unknown;
    // What the next recognitions give, in turn; NothingHeard once they run out.
    QList<Recognition> results;
    int recognitions = 0;
    QStringList lastGrammar;
    QString lastPractised;
    QByteArray lastSamples;

    [[nodiscard]] bool isAvailable() const override { return available; }
    QCoro::Task<QStringList> prepare(QStringList entries) override;
    QCoro::Task<Recognition> recognise(QByteArray pcm, QStringList grammar, QString practised) override;

    static Recognition heard(const QString &words) { return {Recognition::Outcome::Heard, words, 1.0}; }
};

// Registers a fake microphone and recogniser unless the test registered its own, so that no
// test records from the desktop's microphone.
void registerFakeSpeechInput();
