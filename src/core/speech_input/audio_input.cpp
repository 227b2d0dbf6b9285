#include "audio_input.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QFile>
#include <QMediaDevices>
#include <QTimer>
#include <QtEndian>

#include <cmath>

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

MicrophoneInput::MicrophoneInput(QObject *parent) : AudioInput(parent) {}

MicrophoneInput::~MicrophoneInput() {
    stop();
}

bool MicrophoneInput::isAvailable() const {
    return !QMediaDevices::defaultAudioInput().isNull();
}

bool MicrophoneInput::start() {
    if (m_source)
        return true;
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) {
        emit failed(QStringLiteral("no capture device"));
        return false;
    }
    // The sound server converts whatever the device gives to the format asked for.
    m_source = std::make_unique<QAudioSource>(device, speechFormat());
    // Small fragments: the level meter moves and the end of speech is found within 50 ms, instead
    // of the sound server's default of several hundred.
    m_source->setBufferSize(BlockBytes / 2);
    connect(m_source.get(), &QAudioSource::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::StoppedState && m_source && m_source->error() != QAudio::NoError) {
            const int error = m_source->error();
            stop();
            emit failed(QStringLiteral("recording stopped (error %1)").arg(error));
        }
    });
    m_device = m_source->start();
    if (!m_device || m_source->error() != QAudio::NoError) {
        m_source.reset();
        emit failed(QStringLiteral("the capture device cannot be opened"));
        return false;
    }
    connect(m_device, &QIODevice::readyRead, this, &MicrophoneInput::readAvailable);
    return true;
}

void MicrophoneInput::stop() {
    if (!m_source)
        return;
    if (m_device)
        disconnect(m_device, nullptr, this, nullptr);
    readAvailable();
    auto source = std::move(m_source);
    source->disconnect(this);
    source->stop();
}

void MicrophoneInput::readAvailable() {
    if (!m_device)
        return;
    const QByteArray pcm = m_device->readAll();
    if (!pcm.isEmpty())
        emit samples(pcm);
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
