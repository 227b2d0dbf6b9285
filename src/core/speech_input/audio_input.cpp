#include "core/speech_input/audio_input.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QMediaDevices>
#include <QMutex>
#include <QTimer>
#include <QtEndian>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {
QAudioFormat speechFormat() {
    QAudioFormat format;
    format.setSampleRate(AudioInput::SampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

constexpr qsizetype BlockBytes = AudioInput::SampleRate / 10 * 2; // 100 ms
} // namespace

double AudioInput::levelOf(const QByteArray &pcm) {
    const qsizetype n = pcm.size() / 2;
    if (n == 0)
        return 0.0;
    double sum = 0.0;
    for (qsizetype i = 0; i < n; ++i) {
        const double s = qFromLittleEndian<qint16>(pcm.constData() + 2 * i) / 32768.0;
        sum += s * s;
    }
    const double rms = std::sqrt(sum / static_cast<double>(n));
    if (rms <= 0.001) // -60 dBFS
        return 0.0;
    return std::clamp(1.0 + 20.0 * std::log10(rms) / 60.0, 0.0, 1.0);
}

struct MicrophoneInput::Take {
    QMutex mutex;
    // Cleared (under the mutex) when the take is stopped or its input goes: the thread then posts
    // nothing more and ends the take after the block it is reading.
    MicrophoneInput *receiver = nullptr;
    QByteArray pending;
    QString error;
    bool notified = false;

    // On the capture thread, with the mutex held: asks the interface thread to collect, once
    // until it has.
    void notifyLocked() {
        if (receiver && !notified) {
            notified = true;
            QMetaObject::invokeMethod(receiver, &MicrophoneInput::collect, Qt::QueuedConnection);
        }
    }
    [[nodiscard]] bool wanted() {
        QMutexLocker lock(&mutex);
        return receiver != nullptr;
    }
};

// The capture thread of one input and what it is asked to do: one take at a time, each on a
// connection of its own; a take stopped before the thread came to it is never begun.
struct MicrophoneInput::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::shared_ptr<Take> next;
    bool quit = false;
};

namespace {
void capture(const std::shared_ptr<MicrophoneInput::Take> &take) {
    const pa_sample_spec spec{PA_SAMPLE_S16LE, AudioInput::SampleRate, 1};
    // Fragments of 50 ms: the level meter moves and the end of speech is found within a block,
    // instead of after the sound server's default of several hundred milliseconds.
    constexpr uint32_t Fragment = AudioInput::SampleRate / 20 * 2;
    pa_buffer_attr attributes{};
    attributes.maxlength = static_cast<uint32_t>(-1);
    attributes.tlength = static_cast<uint32_t>(-1);
    attributes.prebuf = static_cast<uint32_t>(-1);
    attributes.minreq = static_cast<uint32_t>(-1);
    attributes.fragsize = Fragment;
    int error = 0;
    pa_simple *stream = pa_simple_new(nullptr, "Wordlane", PA_STREAM_RECORD, nullptr, "Pronunciation practice",
                                      &spec, nullptr, &attributes, &error);
    bool failed = stream == nullptr;
    QByteArray block(Fragment, Qt::Uninitialized);
    while (!failed && take->wanted()) {
        failed = pa_simple_read(stream, block.data(), static_cast<size_t>(block.size()), &error) < 0;
        if (failed)
            break;
        QMutexLocker lock(&take->mutex);
        take->pending.append(block);
        take->notifyLocked();
    }
    if (stream)
        pa_simple_free(stream);
    if (!failed)
        return;
    QMutexLocker lock(&take->mutex);
    take->error = QString::fromUtf8(pa_strerror(error));
    take->notifyLocked();
}

void serve(std::shared_ptr<MicrophoneInput::Worker> worker) {
    for (;;) {
        std::shared_ptr<MicrophoneInput::Take> take;
        {
            std::unique_lock lock(worker->mutex);
            worker->wake.wait(lock, [&worker] { return worker->quit || worker->next; });
            if (worker->quit)
                return;
            take = std::move(worker->next);
        }
        if (take->wanted())
            capture(take);
    }
}
} // namespace

MicrophoneInput::MicrophoneInput(QObject *parent) : AudioInput(parent) {}

MicrophoneInput::~MicrophoneInput() {
    forget();
    if (m_worker) {
        // The thread ends by itself after the block it may be reading; nothing waits for it.
        std::lock_guard lock(m_worker->mutex);
        m_worker->quit = true;
        m_worker->wake.notify_one();
    }
}

bool MicrophoneInput::isAvailable() const {
    return !QMediaDevices::defaultAudioInput().isNull();
}

bool MicrophoneInput::start() {
    if (m_take)
        return true;
    if (QMediaDevices::defaultAudioInput().isNull()) {
        emit failed(QStringLiteral("no capture device"));
        return false;
    }
    m_take = std::make_shared<Take>();
    m_take->receiver = this;
    if (!m_worker) {
        m_worker = std::make_shared<Worker>();
        std::thread(serve, m_worker).detach();
    }
    // Connecting to the sound server may take a while when it is busy: that happens on the
    // thread too, and a refusal arrives as failed().
    std::lock_guard lock(m_worker->mutex);
    m_worker->next = m_take;
    m_worker->wake.notify_one();
    return true;
}

void MicrophoneInput::stop() {
    if (!m_take)
        return;
    collect();
    forget();
}

void MicrophoneInput::forget() {
    if (!m_take)
        return;
    {
        QMutexLocker lock(&m_take->mutex);
        m_take->receiver = nullptr;
    }
    m_take.reset();
}

void MicrophoneInput::collect() {
    if (!m_take)
        return;
    QByteArray pcm;
    QString error;
    {
        QMutexLocker lock(&m_take->mutex);
        pcm = std::exchange(m_take->pending, {});
        error = std::exchange(m_take->error, {});
        m_take->notified = false;
    }
    QPointer<MicrophoneInput> self(this);
    if (!pcm.isEmpty())
        emit samples(pcm);
    if (!self || error.isEmpty() || !m_take)
        return;
    forget();
    emit failed(QStringLiteral("recording stopped: %1").arg(error));
}

FileAudioInput::FileAudioInput(QString path, QObject *parent) : AudioInput(parent), m_path(std::move(path)) {}

bool FileAudioInput::isAvailable() const {
    return QFile::exists(m_path);
}

QByteArray FileAudioInput::readSamples(const QString &path, QString *error) {
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return QByteArray();
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1 cannot be read").arg(path));
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("RIFF"))
        return bytes.left(bytes.size() & ~qsizetype(1)); // raw samples
    if (bytes.size() < 12 || bytes.mid(8, 4) != "WAVE")
        return fail(QStringLiteral("%1 is not a WAV file").arg(path));
    bool formatSeen = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const qsizetype body = at + 8;
        const qsizetype available = std::min<qsizetype>(size, bytes.size() - body);
        if (id == "fmt ") {
            if (available < 16)
                return fail(QStringLiteral("%1 has a short format block").arg(path));
            const auto tag = qFromLittleEndian<quint16>(bytes.constData() + body);
            const auto channels = qFromLittleEndian<quint16>(bytes.constData() + body + 2);
            const auto rate = qFromLittleEndian<quint32>(bytes.constData() + body + 4);
            const auto bits = qFromLittleEndian<quint16>(bytes.constData() + body + 14);
            if (tag != 1 || channels != 1 || rate != SampleRate || bits != 16)
                return fail(QStringLiteral("%1 is not 16 kHz mono 16-bit PCM").arg(path));
            formatSeen = true;
        } else if (id == "data") {
            if (!formatSeen)
                return fail(QStringLiteral("%1 has samples before their format").arg(path));
            // espeak-ng writes a streaming header whose data size is unknown (0x7fffffff).
            return bytes.mid(body, available & ~qsizetype(1));
        }
        at = body + size + (size & 1);
    }
    return fail(QStringLiteral("%1 holds no samples").arg(path));
}

bool FileAudioInput::start() {
    QString error;
    QByteArray pcm = readSamples(m_path, &error);
    if (!error.isEmpty()) {
        emit failed(error);
        return false;
    }
    m_active = true;
    const int run = ++m_run;
    QTimer::singleShot(0, this, [this, pcm = std::move(pcm), run] { deliver(pcm, 0, run); });
    return true;
}

void FileAudioInput::deliver(QByteArray pcm, qsizetype from, int run) {
    if (run != m_run)
        return;
    if (from >= pcm.size()) {
        m_active = false;
        emit ended();
        return;
    }
    emit samples(pcm.mid(from, BlockBytes));
    if (run != m_run) // stopped by a receiver
        return;
    QTimer::singleShot(0, this, [this, pcm = std::move(pcm), from, run] { deliver(pcm, from + BlockBytes, run); });
}

AudioPlayer::AudioPlayer(QObject *parent) : QObject(parent) {}

AudioPlayer::~AudioPlayer() {
    if (m_sink)
        m_sink->disconnect(this);
}

bool AudioPlayer::play(const QByteArray &pcm) {
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (pcm.isEmpty() || device.isNull())
        return false;
    m_buffer = std::make_unique<QBuffer>();
    m_buffer->setData(pcm);
    m_buffer->open(QIODevice::ReadOnly);
    m_sink = std::make_unique<QAudioSink>(device, speechFormat());
    connect(m_sink.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        // Idle: the whole recording has been played.
        if (state == QAudio::IdleState || state == QAudio::StoppedState)
            QTimer::singleShot(0, this, &AudioPlayer::stop);
    });
    m_sink->start(m_buffer.get());
    emit playingChanged();
    return true;
}

void AudioPlayer::stop() {
    if (!m_sink)
        return;
    auto sink = std::move(m_sink);
    sink->disconnect(this);
    sink->stop();
    m_buffer.reset();
    emit playingChanged();
}
