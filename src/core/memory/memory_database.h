#pragma once

#include "core/memory/answer_record.h"

#include <QHash>
#include <QList>
#include <QString>

class QSqlDatabase;

// The learning memory's SQLite file, through one connection of Qt SQL that belongs to the thread
// that opened it. Every answer is one row of `events`; each word's scheduler card is one row of
// `words`, written in the same transaction as the answer that changed it. The file is in WAL mode
// with full synchronisation, so a crash of the application loses at most the answer being written.
class MemoryDatabase {
public:
    // The schema this build writes; PRAGMA user_version holds the version of a file.
    static constexpr int SchemaVersion = 2;

    enum class Opened {
        Fresh,     // a new, empty memory
        Existing,  // the learner's memory, migrated to this version where it was older
        KeptAside, // the file could not be read: it was renamed (keptAsideAs) and a new one started
        TooNew,    // written by a newer build: left untouched and not opened
        Failed,    // could not be opened or created at all (see error)
    };

    explicit MemoryDatabase(QString path);
    ~MemoryDatabase();
    MemoryDatabase(const MemoryDatabase &) = delete;
    MemoryDatabase &operator=(const MemoryDatabase &) = delete;

    // Opens the file, checks it (PRAGMA quick_check), migrates it; `now` dates a kept-aside copy.
    Opened open(qint64 nowMs);
    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] QString path() const { return m_path; }
    [[nodiscard]] QString keptAsideAs() const { return m_keptAsideAs; }
    [[nodiscard]] QString error() const { return m_error; }

    // Every word's state, for the interface's copy.
    [[nodiscard]] QHash<QString, Memory::WordState> loadStates();

    // Records the events in one transaction, scheduling each answered word from its stored card.
    // Gives the states of the words it changed; on a failure (a full disk, say) writes nothing,
    // gives nothing and sets error(); everything stored before stays.
    [[nodiscard]] std::optional<QHash<QString, Memory::WordState>> record(const QList<Memory::Event> &events);

    // Answers per local day for the last `days` days up to the day of `nowMs`, and the run of days.
    [[nodiscard]] Memory::Activity activity(qint64 nowMs, int days);

    // Writes a consistent copy of the memory to `path` (replacing what is there only once the
    // copy is whole). False, with error(), when it cannot.
    bool exportTo(const QString &path);
    // Merges the answers of a backup: answers already here are left alone, and every word that
    // gained answers is scheduled again from all of its answers in time order. A broken file, a
    // newer version's or another program's database changes nothing. `added` is the answers added.
    Memory::ImportOutcome importFrom(const QString &path, int *added = nullptr);

    // Rows in the events table (tests and benchmarks).
    [[nodiscard]] qint64 eventCount();

    // Migration steps: step n takes a file from version n to n + 1.
    [[nodiscard]] static QStringList migrationStep(int fromVersion);

private:
    bool openConnection();
    void closeConnection();
    bool exec(const QString &statement);
    [[nodiscard]] bool passesCheck();
    bool migrate(int fromVersion);
    bool keepAside(qint64 nowMs);
    Memory::ImportOutcome mergeFrom(QSqlDatabase &in, int *added);

    QString m_path;
    QString m_connection;
    QString m_keptAsideAs;
    QString m_error;
    bool m_open = false;
};
