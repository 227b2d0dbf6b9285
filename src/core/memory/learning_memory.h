#pragma once

#include "core/memory/answer_record.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QThread;
class MemoryWorker;

// What the learner has answered, kept across sessions: one SQLite file in the application's data
// folder, opened and written on a thread of its own. The interface thread never waits on it:
// recording posts the event to that thread, and reading answers from a copy of every word's state
// that the thread keeps up to date (it is there once `ready` has been emitted). A second copy of
// the application finds the memory locked and opens nothing; a file that cannot be read is kept
// aside under a dated name and a fresh one started. Every such case is reported once on `problem`.
class LearningMemory : public QObject {
    Q_OBJECT

public:
    enum class Status { Closed, Opening, Ready, Unavailable };
    Q_ENUM(Status)
    enum class Problem {
        KeptAside, // the file could not be read; detail: the name it was kept under
        TooNew,    // written by a newer version of the application; not opened
        InUse,     // another copy of the application has it open; not opened
        Failed,    // could not be opened or created; detail: the reason
        NotSaved,  // an answer could not be written (a full disk, say); it is retried with the next
    };
    Q_ENUM(Problem)

    // The file is `memory.sqlite` in `directory`; an empty text means the application's data folder.
    explicit LearningMemory(QString directory = {}, QObject *parent = nullptr);
    // Writes every answer already recorded, then closes the file.
    ~LearningMemory() override;

    static constexpr const char *FileName = "memory.sqlite";
    [[nodiscard]] QString filePath() const;

    // Opens the file on the memory's thread; `ready` or `problem` follows. Once only: later calls
    // do nothing.
    void start();
    [[nodiscard]] Status status() const { return m_status; }
    [[nodiscard]] bool isReady() const { return m_status == Status::Ready; }

    // Recording: returns at once; the event is written on the memory's thread.
    void recordAnswer(const QString &text, Memory::Kind kind, Memory::Exercise exercise, bool right,
                      Fsrs::Rating grade, qint64 tookMs);
    void recordSeen(const QString &text, Memory::Kind kind, Memory::Exercise exercise);

    // Reading the copy (all empty before `ready`). Only words count: phrases are remembered but
    // not offered for review.
    [[nodiscard]] int dueCount(qint64 nowMs) const;
    // The due words' keys, most overdue first.
    [[nodiscard]] QStringList dueWords(qint64 nowMs) const;
    // When the next word not yet due comes due; none when no word is scheduled.
    [[nodiscard]] std::optional<qint64> nextDue(qint64 nowMs) const;
    // The probability that the learner recalls the word now: 0 for a word never answered.
    [[nodiscard]] double recall(const QString &key, qint64 nowMs) const;
    [[nodiscard]] std::optional<Memory::WordState> state(const QString &key) const;
    [[nodiscard]] qsizetype wordCount() const { return m_states.size(); }
    // How well a word is known now (New for a word the memory has never heard of).
    [[nodiscard]] Memory::Standing standing(const QString &key) const;

    // Work on the memory's thread whose result comes back on the interface thread, to `done`,
    // unless `context` is gone by then. Without an open file, `done` gets the empty result (the
    // activity with no answers, a failed export, the Failed import).
    void activity(int days, QObject *context, std::function<void(Memory::Activity)> done);
    void exportTo(const QString &path, QObject *context, std::function<void(bool ok, QString error)> done);
    // After a merge the copy of the words' states is read again (and `changed` emitted).
    void importFrom(const QString &path, QObject *context,
                    std::function<void(Memory::ImportOutcome outcome, int added)> done);

    // The time the memory schedules by; tests move it.
    [[nodiscard]] static qint64 now();
    static void setClock(std::function<qint64()> clock);

signals:
    void ready();
    // A word's state changed (after an answer was written) or the copy was loaded.
    void changed();
    // `count` more events are safely in the file.
    void recorded(int count);
    void problem(LearningMemory::Problem problem, const QString &detail);

private:
    void post(Memory::Event event);
    void applyStates(const QHash<QString, Memory::WordState> &states);

    QString m_directory;
    Status m_status = Status::Closed;
    QThread *m_thread = nullptr;
    MemoryWorker *m_worker = nullptr;
    QHash<QString, Memory::WordState> m_states;
};
