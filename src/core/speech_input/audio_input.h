#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QAudioSink;
class QBuffer;
class QIODevice;

// Where the learner's voice comes from: the microphone, or a file standing in for it. Every source
// gives 16 kHz mono signed 16-bit little-endian samples, which is what the recogniser reads.
class AudioInput : public QObject {
    Q_OBJECT

public:
    static constexpr int SampleRate = 16000;

    using QObject::QObject;

    // Whether the source can record at all (a capture device is present, the file exists).
    [[nodiscard]] virtual bool isAvailable() const = 0;
    // Starts recording; false, with failed() sent, when it cannot.
    virtual bool start() = 0;
    // Stops recording; samples already delivered stay delivered. Does nothing when stopped.
    virtual void stop() = 0;
    [[nodiscard]] virtual bool isActive() const = 0;

    // The loudness of a block of samples as 0 (silence, -60 dBFS and below) to 1 (full scale).
    [[nodiscard]] static double levelOf(const QByteArray &pcm);
    // How long a block of samples lasts.
    [[nodiscard]] static int msOf(qsizetype bytes) { return static_cast<int>(bytes / 2 * 1000 / SampleRate); }

signals:
    void samples(const QByteArray &pcm);
    // Recording stopped without being asked: the device went away, the file could not be read.
    void failed(const QString &reason);
    // A file source has delivered all its samples.
    void ended();
};

// The desktop's default capture device, read through PulseAudio's own client library on a
// thread of its own (Qt 6.4's PulseAudio source reads its stream from the interface thread while
// the sound server's thread may be closing it, which aborts the program). The thread makes one take
// at a time, each on a connection of its own, and blocks only on it; the interface thread never
// waits for the thread: stopping takes what has arrived and lets the take end within one block.
class MicrophoneInput : public AudioInput {
    Q_OBJECT

public:
    explicit MicrophoneInput(QObject *parent = nullptr);
    ~MicrophoneInput() override;

    [[nodiscard]] bool isAvailable() const override;
    bool start() override;
    void stop() override;
    [[nodiscard]] bool isActive() const override { return m_take != nullptr; }

    // The capture thread hands its blocks over through a take's state, shared with it.
    struct Take;
    struct Worker;

private:
    // Runs on the interface thread when the capture thread has something: samples or a failure.
    void collect();
    // Lets the running take go: the thread posts nothing more for it.
    void forget();

    std::shared_ptr<Take> m_take;
    std::shared_ptr<Worker> m_worker;
};

// A WAV file (16 kHz, mono, 16-bit PCM) or raw samples in that format, delivered in blocks of
// 100 ms as fast as the event loop takes them, then ended().
class FileAudioInput : public AudioInput {
    Q_OBJECT

public:
    explicit FileAudioInput(QString path = {}, QObject *parent = nullptr);

    void setPath(const QString &path) { m_path = path; }
    [[nodiscard]] bool isAvailable() const override;
    bool start() override;
    void stop() override { ++m_run; m_active = false; }
    [[nodiscard]] bool isActive() const override { return m_active; }

    // The samples of a file as the source would deliver them; an error text when the file is not
    // 16 kHz mono 16-bit PCM.
    [[nodiscard]] static QByteArray readSamples(const QString &path, QString *error = nullptr);

private:
    void deliver(QByteArray pcm, qsizetype from, int run);

    QString m_path;
    bool m_active = false;
    int m_run = 0;
};

// Plays back 16 kHz mono samples (the learner's own recording) on the default output device.
class AudioPlayer : public QObject {
    Q_OBJECT

public:
    explicit AudioPlayer(QObject *parent = nullptr);
    ~AudioPlayer() override;

    // False when there is no output device or nothing to play.
    bool play(const QByteArray &pcm);
    void stop();
    [[nodiscard]] bool isPlaying() const { return m_sink != nullptr; }

signals:
    void playingChanged();

private:
    std::unique_ptr<QAudioSink> m_sink;
    std::unique_ptr<QBuffer> m_buffer;
};
