#pragma once

#include <QString>

#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

class QThreadPool;

// A persistent store of booleans, integers, reals and texts, kept as one JSON object in a file.
// Every value keeps its type: a key read as another type than it holds reads as absent.
//
// Reads and writes of the in-memory copy are immediate; each change is then written to the file
// in the background, atomically (a crash mid-write leaves the previous file intact). A file that
// cannot be read or parsed is moved aside, never overwritten, and the store starts empty.
class KeyValueStore {
public:
    static constexpr const char *FileName = "settings.json";

    // Reads the store of the given directory on a worker thread.
    static QCoro::Task<std::shared_ptr<KeyValueStore>> open(QString directory);
    // The same, on the calling thread (start-up probes and tests).
    static std::shared_ptr<KeyValueStore> openNow(const QString &directory);

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore &) = delete;
    KeyValueStore &operator=(const KeyValueStore &) = delete;

    [[nodiscard]] std::optional<bool> getBool(const char *key) const;
    [[nodiscard]] std::optional<qint64> getInt(const char *key) const;
    [[nodiscard]] std::optional<double> getDouble(const char *key) const;
    [[nodiscard]] std::optional<QString> getString(const char *key) const;
    [[nodiscard]] bool contains(const char *key) const;

    void setBool(const char *key, bool value);
    void setInt(const char *key, qint64 value);
    void setDouble(const char *key, double value);
    void setString(const char *key, const QString &value);
    void remove(const char *key);

    [[nodiscard]] QString filePath() const;
    // Where a broken file was moved at opening; empty when nothing was moved.
    [[nodiscard]] QString movedAsidePath() const;
    // True while a change has not reached the file yet.
    [[nodiscard]] bool hasPendingWrites() const;

private:
    struct Shared;
    struct Loaded;
    explicit KeyValueStore(Loaded loaded);
    static Loaded load(const QString &directory);
    void changed();

    nlohmann::ordered_json m_values;
    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<QThreadPool> m_writer;
    QString m_movedAside;
};
