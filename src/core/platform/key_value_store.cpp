/*
 * Keeps settings as a JSON object in memory and writes the whole object to one file in the
 * background. Loading replaces an unusable file with an empty object, after trying to move the old
 * one aside. Getters read only memory; each effective change serialises all values and hands the
 * text to a single writer thread. The mutex guards the handover of that text, not the values
 * themselves, so calls on one store must not overlap when one of them changes it.
 */
#include "core/platform/key_value_store.h"

#include "core/ext/logging.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <atomic>

using json = nlohmann::ordered_json;

// State common to the store and its write jobs. Each job holds its own shared_ptr to it and never
// touches the store object.
struct KeyValueStore::Shared {
    QString path;
    bool writable = true;
    QMutex mutex;
    std::string pending; // the newest text waiting to be written
    bool queued = false; // a write job is waiting in the writer
    // Used as a flag, 0 or 1, and atomic so that it can be read without taking the mutex.
    std::atomic<int> unwritten{0};
};

// What load brings back from the file, complete before a store is built, so loading can run on a
// pool thread.
struct KeyValueStore::Loaded {
    QString path;
    json values = json::object();
    bool writable = true;
    QString movedAside;
};

namespace {
// Moves a file that could not be used out of the way so that the next write does not destroy
// what the learner may still want to recover.
QString moveAside(const QString &path) {
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = path + QStringLiteral(".broken-") + stamp;
    // Two files set aside within the same second would get the same name; the later one gets "-1",
    // then "-2" and so on.
    for (int i = 1; QFileInfo::exists(target); ++i)
        target = path + QStringLiteral(".broken-") + stamp + QLatin1Char('-') + QString::number(i);
    // An empty result tells the caller that the file is still in its old place.
    return QFile::rename(path, target) ? target : QString();
}
} // namespace

KeyValueStore::Loaded KeyValueStore::load(const QString &directory) {
    Loaded loaded;
    loaded.path = QDir(directory).filePath(QString::fromLatin1(FileName));
    // A missing file is the normal first start: the values stay an empty object and writing stays
    // allowed.
    if (!QFileInfo::exists(loaded.path))
        return loaded;

    QFile file(loaded.path);
    QString problem;
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("cannot be read (%1)").arg(file.errorString());
    } else {
        const QByteArray bytes = file.readAll();
        file.close();
        // With exceptions turned off, malformed text comes back as a discarded value.
        auto parsed = json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
        // Valid JSON such as an array is refused too, since the setters index the values by key
        // and that needs an object.
        if (parsed.is_discarded() || !parsed.is_object())
            problem = QStringLiteral("is not a settings document");
        else
            loaded.values = std::move(parsed);
    }
    if (problem.isEmpty())
        return loaded;

    loaded.movedAside = moveAside(loaded.path);
    // If the file could not be moved, writing is disabled for this store, because the next save
    // would replace the file.
    loaded.writable = !loaded.movedAside.isEmpty();
    if (loaded.writable)
        qCDebug(lcPlatform).noquote() << "KeyValueStore:" << loaded.path << problem << "- using defaults, kept it as"
                           << loaded.movedAside;
    else
        qCDebug(lcPlatform).noquote() << "KeyValueStore:" << loaded.path << problem
                           << "and cannot be moved aside - using defaults, changes stay in memory";
    return loaded;
}

QCoro::Task<std::shared_ptr<KeyValueStore>> KeyValueStore::open(QString directory) {
    // The directory is captured by copy, so the job does not depend on the coroutine's parameter.
    auto future1 = QtConcurrent::run([directory] { return load(directory); });
    Loaded loaded = co_await future1;
    co_return std::shared_ptr<KeyValueStore>(new KeyValueStore(std::move(loaded)));
}

std::shared_ptr<KeyValueStore> KeyValueStore::openNow(const QString &directory) {
    return std::shared_ptr<KeyValueStore>(new KeyValueStore(load(directory)));
}

KeyValueStore::KeyValueStore(Loaded loaded)
    : m_values(std::move(loaded.values)), m_shared(std::make_shared<Shared>()),
      m_writer(std::make_unique<QThreadPool>()), m_movedAside(std::move(loaded.movedAside)) {
    m_shared->path = loaded.path;
    m_shared->writable = loaded.writable;
    m_writer->setMaxThreadCount(1); // one writer keeps the writes in order
}

KeyValueStore::~KeyValueStore() {
    // The last change must reach the disk; this waits for at most one small file write.
    m_writer->waitForDone();
}

std::optional<bool> KeyValueStore::getBool(const char *key) const {
    const auto it = m_values.find(key);
    // A value of another type is treated like a missing key, so callers fall back to their default
    // instead of getting a conversion.
    if (it == m_values.end() || !it->is_boolean())
        return std::nullopt;
    return it->get<bool>();
}

std::optional<qint64> KeyValueStore::getInt(const char *key) const {
    const auto it = m_values.find(key);
    if (it == m_values.end() || !it->is_number_integer())
        return std::nullopt;
    // Larger unsigned numbers do not fit: 9223372036854775808 would turn negative in qint64.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t(INT64_MAX))
        return std::nullopt;
    return it->get<qint64>();
}

std::optional<double> KeyValueStore::getDouble(const char *key) const {
    const auto it = m_values.find(key);
    // An integer in the file, such as 1, is not accepted here. A double stored by setDouble is
    // written as 1.0 and so reads back as a float.
    if (it == m_values.end() || !it->is_number_float())
        return std::nullopt;
    return it->get<double>();
}

std::optional<QString> KeyValueStore::getString(const char *key) const {
    const auto it = m_values.find(key);
    if (it == m_values.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

bool KeyValueStore::contains(const char *key) const {
    return m_values.contains(key);
}

void KeyValueStore::setBool(const char *key, bool value) {
    m_values[key] = value;
    changed();
}

void KeyValueStore::setInt(const char *key, qint64 value) {
    m_values[key] = value;
    changed();
}

void KeyValueStore::setDouble(const char *key, double value) {
    m_values[key] = value;
    changed();
}

void KeyValueStore::setString(const char *key, const QString &value) {
    m_values[key] = value.toStdString();
    changed();
}

void KeyValueStore::remove(const char *key) {
    // Removing an absent key changes nothing, so no write is started.
    if (m_values.erase(key) > 0)
        changed();
}

QString KeyValueStore::filePath() const {
    return m_shared->path;
}
QString KeyValueStore::movedAsidePath() const {
    return m_movedAside;
}
bool KeyValueStore::hasPendingWrites() const {
    return m_shared->unwritten.load() > 0;
}

void KeyValueStore::changed() {
    // The new value is already in memory at this point; only the write is skipped.
    if (!m_shared->writable)
        return;
    QMutexLocker lock(&m_shared->mutex);
    // The text is made on the calling thread, so the writer never reads m_values while it may be
    // changing.
    m_shared->pending = m_values.dump(2);
    m_shared->unwritten.store(1);
    // Quick changes merge: if three arrive before the waiting job starts, it writes once, with the
    // third text.
    if (m_shared->queued)
        return; // the waiting job will pick up the newest text
    m_shared->queued = true;
    m_writer->start([shared = m_shared] {
        std::string text;
        {
            QMutexLocker lock(&shared->mutex);
            text = std::move(shared->pending);
            // Cleared under the same lock that takes the text. A change made from here on queues a
            // new job, so it cannot be lost between the two.
            shared->queued = false;
        }
        QDir().mkpath(QFileInfo(shared->path).absolutePath());
        // QSaveFile writes to a temporary file and replaces the real one on commit, so a write
        // that fails midway leaves the previous settings intact.
        QSaveFile file(shared->path);
        bool ok = file.open(QIODevice::WriteOnly);
        ok = ok && file.write(text.data(), qint64(text.size())) == qint64(text.size());
        ok = ok && file.commit();
        if (!ok)
            qCDebug(lcPlatform).noquote() << "KeyValueStore: could not write" << shared->path << "-"
                               << file.errorString();
        QMutexLocker lock(&shared->mutex);
        // A change made during this write has queued another job, and the flag must then stay set
        // until that one ends.
        if (!shared->queued)
            shared->unwritten.store(0);
    });
}
