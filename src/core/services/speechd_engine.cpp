#include "core/services/speechd_engine.h"

#include "core/ext/logging.h"

#include "core/ext/one_shot.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMutex>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <cmath>
#include <cstdlib>
#include <thread>

namespace {
// Completes every call at once; used where the platform has no speech engine.
class SilentEngine : public SpeechEngine {
public:
    SilentEngine() { qCDebug(lcSpeech) << "Speech: no speech engine on this system, staying silent"; }
    QCoro::Task<> awaitSpeakCompletion(bool) override { co_return; }
    QCoro::Task<QList<QVariantMap>> getVoices() override { co_return {}; }
    QCoro::Task<QStringList> getLanguages() override { co_return {}; }
    QCoro::Task<> setSpeechRate(double) override { co_return; }
    QCoro::Task<> setLanguage(QString) override { co_return; }
    QCoro::Task<> setVoice(QVariantMap) override { co_return; }
    QCoro::Task<> stop() override { co_return; }
    QCoro::Task<> speak(QString) override { co_return; }
};
} // namespace

#ifndef WORDLANE_HAVE_LIBSPEECHD

std::unique_ptr<SpeechEngine> createPlatformSpeechEngine() {
    return std::make_unique<SilentEngine>();
}

#else

#include <libspeechd.h>
#include <pthread.h>
#include <signal.h>

std::unique_ptr<SpeechEngine> createPlatformSpeechEngine() {
    return std::make_unique<SpeechdEngine>();
}

namespace {
// The speech library writes to the daemon's socket with plain write(): when the daemon has gone
// (it quits when idle, or is stopped), the kernel raises SIGPIPE, which would end the program.
// Every call into the library runs on the engine's one worker thread, which never expires, so
// the signal is blocked there and such a write fails with EPIPE instead, which the library reports.
void blockBrokenPipeOnThisThread() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}
} // namespace

struct SpeechdEngine::Connection {
    SPDConnection *spd = nullptr;
    bool failed = false;
    ~Connection() {
        if (spd)
            spd_close(spd);
    }
};

namespace {
// libspeechd reports the end of an utterance on its own thread, with the message id only. The
// engines alive at that moment are asked to mark it; each knows its own ids.
QMutex &enginesMutex() {
    static QMutex mutex;
    return mutex;
}
QList<SpeechdEngine *> &liveEngines() {
    static QList<SpeechdEngine *> engines;
    return engines;
}

void onUtteranceEnd(size_t messageId, size_t, SPDNotificationType) {
    QMutexLocker lock(&enginesMutex());
    for (SpeechdEngine *engine : liveEngines())
        QMetaObject::invokeMethod(engine, "utteranceEnded", Qt::QueuedConnection,
                                  Q_ARG(qulonglong, qulonglong(messageId)));
}

QStringList espeakDataCandidates() {
    QStringList dirs;
    if (const QByteArray env = qgetenv("ESPEAK_DATA_PATH"); !env.isEmpty())
        dirs << QString::fromLocal8Bit(env) + QStringLiteral("/espeak-ng-data");
    dirs << QStringLiteral("/usr/lib/x86_64-linux-gnu/espeak-ng-data")
         << QStringLiteral("/usr/lib/espeak-ng-data") << QStringLiteral("/usr/share/espeak-ng-data")
         << QStringLiteral("/usr/local/share/espeak-ng-data");
    return dirs;
}

// "en-gb-x-rp" -> "en-GB-X-RP", the spelling speech-dispatcher reports.
QString speechdTag(const QString &espeakTag) {
    QStringList parts = espeakTag.split(QLatin1Char('-'));
    for (qsizetype i = 0; i < parts.size(); ++i)
        parts[i] = i == 0 ? parts[i].toLower() : parts[i].toUpper();
    return parts.join(QLatin1Char('-'));
}
} // namespace

SpeechdEngine::SpeechdEngine()
    : m_connection(std::make_shared<Connection>()), m_worker(std::make_unique<QThreadPool>()) {
    m_worker->setMaxThreadCount(1);
    m_worker->setExpiryTimeout(-1);
    {
        QMutexLocker lock(&enginesMutex());
        liveEngines().append(this);
    }
    connect(this, &SpeechdEngine::utteranceEnded, this, &SpeechdEngine::markEnded);
    // Opening the connection may start the daemon (about a second): begin at once, off this thread.
    m_worker->start([connection = m_connection] {
        blockBrokenPipeOnThisThread();
        char *error = nullptr;
        connection->spd = spd_open2("wordlane", "speech", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
        if (!connection->spd) {
            connection->failed = true;
            qCDebug(lcSpeech) << "Speech: cannot reach speech-dispatcher:" << (error ? error : "unknown error");
            free(error);
            return;
        }
        connection->spd->callback_end = onUtteranceEnd;
        connection->spd->callback_cancel = onUtteranceEnd;
        spd_set_notification_on(connection->spd, SPD_END);
        spd_set_notification_on(connection->spd, SPD_CANCEL);
    });
}

SpeechdEngine::~SpeechdEngine() {
    {
        QMutexLocker lock(&enginesMutex());
        liveEngines().removeAll(this);
    }
    // A daemon that stops answering must not freeze the window as it closes: the worker finishes
    // its jobs on a thread of its own (the last one to let go of the connection closes it) and is
    // deleted there once they are done.
    // The job takes this engine's share of the connection, so the connection is closed (a last
    // write to the daemon) on the worker thread, where a broken pipe cannot end the program.
    QThreadPool *worker = m_worker.release();
    worker->start([connection = std::move(m_connection)] {
        if (connection->spd)
            spd_cancel(connection->spd);
    });
    std::thread([worker] {
        worker->waitForDone();
        delete worker;
    }).detach();
}

int SpeechdEngine::toSpeechdRate(double rate) {
    // The service asks for 0.5 as the normal speed and 1/6 for a word repeated slowly.
    // speech-dispatcher's 0 is the voice's normal speed, -100 the slowest, 100 the fastest, so
    // the scale is centred on 0.5 and stretched by 200: 0.5 -> 0, 1/6 -> -67 (with espeak-ng
    // roughly half the normal speed), 0 -> -100, 1 -> 100.
    const double mapped = std::round((rate - 0.5) * 200.0);
    return int(std::clamp(mapped, -100.0, 100.0));
}

QList<QVariantMap> SpeechdEngine::espeakVoices(const QString &dataDirectory) {
    QList<QVariantMap> result;
    QDirIterator it(dataDirectory + QStringLiteral("/lang"), QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << it.next();
    files.sort();
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QString name, language;
        while (!file.atEnd() && (name.isEmpty() || language.isEmpty())) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (name.isEmpty() && line.startsWith(QLatin1String("name ")))
                name = line.mid(5).trimmed();
            else if (language.isEmpty() && line.startsWith(QLatin1String("language ")))
                language = line.mid(9).section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        }
        if (!name.isEmpty() && !language.isEmpty())
            result.append(QVariantMap{{"name", name}, {"locale", speechdTag(language)}});
    }
    return result;
}

QCoro::Task<QList<QVariantMap>> SpeechdEngine::voices() {
    if (m_voices)
        co_return QList<QVariantMap>(*m_voices); // a copy: g++ 12 may move what co_return names
    QPointer<SpeechdEngine> self(this);
    auto future1 = QtConcurrent::run([] {
        for (const QString &dir : espeakDataCandidates()) {
            if (QDir(dir + QStringLiteral("/lang")).exists())
                return espeakVoices(dir);
        }
        return QList<QVariantMap>{};
    });
    QList<QVariantMap> found = co_await future1;
    if (found.isEmpty()) {
        // No espeak-ng data: ask the daemon for its full list (slow, but off this thread).
        auto future2 = QtConcurrent::run(m_worker.get(), [connection = m_connection] {
            QList<QVariantMap> listed;
            if (!connection->spd)
                return listed;
            SPDVoice **voices = spd_list_synthesis_voices(connection->spd);
            for (int i = 0; voices && voices[i]; ++i) {
                if (voices[i]->variant && qstrcmp(voices[i]->variant, "none") != 0)
                    continue; // variants multiply every language by a hundred
                listed.append({{"name", QString::fromUtf8(voices[i]->name)},
                               {"locale", QString::fromUtf8(voices[i]->language)}});
            }
            if (voices)
                free_spd_voices(voices);
            return listed;
        });
        found = co_await future2;
    }
    if (self)
        m_voices = found;
    co_return found;
}

QCoro::Task<> SpeechdEngine::awaitSpeakCompletion(bool on) {
    m_awaitCompletion = on;
    co_return;
}

QCoro::Task<QList<QVariantMap>> SpeechdEngine::getVoices() {
    return voices();
}

QCoro::Task<QStringList> SpeechdEngine::getLanguages() {
    const QList<QVariantMap> all = co_await voices();
    QStringList languages;
    for (const QVariantMap &voice : all) {
        const QString locale = voice.value("locale").toString();
        if (!locale.isEmpty() && !languages.contains(locale))
            languages.append(locale);
    }
    co_return languages;
}

QCoro::Task<> SpeechdEngine::setSpeechRate(double rate) {
    const int value = toSpeechdRate(rate);
    auto future3 = QtConcurrent::run(m_worker.get(), [connection = m_connection, value] {
        if (connection->spd)
            spd_set_voice_rate(connection->spd, value);
    });
    co_await future3;
}

QCoro::Task<> SpeechdEngine::setLanguage(QString language) {
    auto future4 = QtConcurrent::run(m_worker.get(), [connection = m_connection, tag = language.toUtf8()] {
        if (!connection->spd)
            return;
        // A symbolic voice type drops an earlier voice choice, so the language decides again.
        spd_set_voice_type(connection->spd, SPD_MALE1);
        spd_set_language(connection->spd, tag.constData());
    });
    co_await future4;
}

QCoro::Task<> SpeechdEngine::setVoice(QVariantMap voice) {
    const QByteArray name = voice.value("name").toString().toUtf8();
    auto future5 = QtConcurrent::run(m_worker.get(), [connection = m_connection, name] {
        if (connection->spd && !name.isEmpty())
            spd_set_synthesis_voice(connection->spd, name.constData());
    });
    co_await future5;
}

QCoro::Task<> SpeechdEngine::stop() {
    QPointer<SpeechdEngine> self(this);
    auto future6 = QtConcurrent::run(m_worker.get(), [connection = m_connection] {
        if (connection->spd)
            spd_cancel(connection->spd);
    });
    co_await future6;
    if (!self)
        co_return;
    // Whatever was waiting is over now, whether or not the daemon reports the cancel.
    const QSet<qulonglong> waiting = m_waiting;
    for (qulonglong id : waiting)
        markEnded(id);
}

void SpeechdEngine::markEnded(qulonglong messageId) {
    // An end may arrive before speak() has learnt its id, so every end is remembered until the
    // waiting speak() takes it; ends that nobody waits for are few and dropped now and then.
    m_waiting.remove(messageId);
    if (m_ended.size() > 256 && m_waiting.isEmpty())
        m_ended.clear();
    m_ended.insert(messageId);
}

QCoro::Task<> SpeechdEngine::speak(QString text) {
    QPointer<SpeechdEngine> self(this);
    auto future7 = QtConcurrent::run(m_worker.get(), [connection = m_connection, bytes = text.toUtf8()] {
        if (!connection->spd)
            return -1;
        // A message, not text: a screen reader speaks at this priority too, and speech-dispatcher
        // cancels text for any message, so Orca's key echo would cut the word off. Messages wait
        // for one another; this engine cancels its own before each new one.
        return spd_say(connection->spd, SPD_MESSAGE, bytes.constData());
    });
    const int id = co_await future7;
    if (!self)
        co_return;
    if (id < 0) {
        if (!m_connection->failed)
            qCDebug(lcSpeech) << "Speech: speech-dispatcher refused to speak" << text;
        co_return;
    }
    if (!m_awaitCompletion)
        co_return;
    const auto messageId = qulonglong(id);
    m_waiting.insert(messageId);
    // The end may already be queued for this thread; the loop below sees it when it arrives.
    // Each wait ends with the next utterance's end or with the engine: an end that never comes
    // (the daemon gone) must not hold this frame past the engine's life.
    while (self && !m_ended.contains(messageId)) {
        auto *next = new OneShot(this);
        connect(this, &SpeechdEngine::utteranceEnded, next, &OneShot::fire);
        auto waiting = awaitAndRelease(next);
        co_await std::move(waiting);
    }
    if (self)
        m_ended.remove(messageId);
}

#endif
