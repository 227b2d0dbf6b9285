/*
 * Keeps a map of word states for quick lookups and leaves the database file to a worker on its own
 * thread. A recorded answer or sighting becomes an event, is queued to the worker and written
 * there; the resulting states are posted back, merged into the map and announced. Lookups read the
 * map alone, so they see an answer only after that round trip. The map and status change only on
 * the memory's own thread, the connection and unsaved events only on the worker's. Events recorded
 * before `start` are dropped.
 */
#include "core/memory/learning_memory.h"

#include "core/memory/memory_database.h"
#include "core/memory/word_key.h"
#include "core/platform/app_dirs.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QLockFile>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>

// Lives on the memory's thread and owns everything there: the lock, the connection and the
// answers that could not be written yet.
class MemoryWorker : public QObject {
public:
    // Declared before the database, so it would also be destroyed after it: the file must not stay
    // open once the lock is gone.
    std::unique_ptr<QLockFile> lock;
    std::unique_ptr<MemoryDatabase> database;
    // Kept in the order recorded; each new event retries the whole list.
    QList<Memory::Event> unsaved;
    // Set by the first failed write and cleared by the next success, so a run of failures is
    // reported once.
    bool reportedUnsaved = false;
};

namespace {
std::function<qint64()> &clockSource() {
    static std::function<qint64()> source;
    return source;
}
} // namespace

// Called where a request is made, not on the worker, so an event carries the moment of the answer
// however long it waits in the queue.
qint64 LearningMemory::now() {
    const auto &source = clockSource();
    return source ? source() : QDateTime::currentMSecsSinceEpoch();
}

void LearningMemory::setClock(std::function<qint64()> clock) {
    clockSource() = std::move(clock);
}

LearningMemory::LearningMemory(QString directory, QObject *parent)
    : QObject(parent), m_directory(directory.isEmpty() ? applicationSupportDir() : std::move(directory)) {
    qRegisterMetaType<Memory::Event>();
}

// Blocks until the worker has finished all queued work. Without a started thread there is nothing
// to close.
LearningMemory::~LearningMemory() {
    if (!m_thread)
        return;
    // Queued after every recorded event, so all of them are written before the file closes.
    QMetaObject::invokeMethod(m_worker, [worker = m_worker] {
        // Answers a full disk refused get a last try.
        if (worker->database && !worker->unsaved.isEmpty() && worker->database->record(worker->unsaved))
            worker->unsaved.clear();
        // The connection and the lock are released on the thread that used them, the file first,
        // so that another process gaining the lock does not find it still open here.
        worker->database.reset();
        worker->lock.reset();
        QThread::currentThread()->quit();
    });
    m_thread->wait();
    // The thread has ended, so nothing else can be using the worker and it may be deleted from
    // this side.
    delete m_worker;
    delete m_thread;
}

QString LearningMemory::filePath() const {
    return QDir(m_directory).filePath(QString::fromLatin1(FileName));
}

// Returns at once; the outcome arrives later through the status and signals. A second call does
// nothing, even after opening has failed.
void LearningMemory::start() {
    if (m_thread)
        return;
    m_status = Status::Opening;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("learning memory"));
    m_worker = new MemoryWorker;
    // Must come before any work is posted, because a queued call runs on the thread its receiver
    // belongs to.
    m_worker->moveToThread(m_thread);
    // The file is opened and checked only when a core has nothing else to do, so that a large
    // memory does not slow the window's first frames; answers are written at normal priority.
    m_thread->start(QThread::IdlePriority);

    QPointer<LearningMemory> self(this);
    const QString path = filePath();
    const QString lockPath = QDir(m_directory).filePath(QStringLiteral("memory.lock"));
    // The first task in the worker's queue. Events recorded meanwhile line up behind it, so they
    // find the database open, or none if opening failed.
    QMetaObject::invokeMethod(m_worker, [self, worker = m_worker, path, lockPath, nowMs = now()] {
        // The lock file lies in this folder too, so the folder has to exist before the lock is
        // tried.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Carries the result back to the memory's own thread, where the status and map are set
        // before any signal, so a slot reading them sees the new values. A problem is announced
        // last, after `ready` if there is one.
        auto report = [self](Status status, std::optional<Problem> problem, QString detail,
                             QHash<QString, Memory::WordState> states) {
            QMetaObject::invokeMethod(self.data(), [self, status, problem, detail, states] {
                if (!self)
                    return;
                self->m_status = status;
                if (status == Status::Ready) {
                    self->m_states = states;
                    emit self->ready();
                    emit self->changed();
                }
                if (problem)
                    emit self->problem(*problem, detail);
            });
        };
        // Its destructor restores the priority on every way out of this task, the early returns
        // included; otherwise later writes would stay at idle priority.
        struct NormalPriorityAfterOpening {
            ~NormalPriorityAfterOpening() { QThread::currentThread()->setPriority(QThread::NormalPriority); }
        } raise;
        worker->lock = std::make_unique<QLockFile>(lockPath);
        // A lock whose process is gone (the application was killed) is taken over at once.
        if (!worker->lock->tryLock(0)) {
            worker->lock.reset();
            report(Status::Unavailable, Problem::InUse, {}, {});
            return;
        }
        worker->database = std::make_unique<MemoryDatabase>(path);
        const MemoryDatabase::Opened opened = worker->database->open(nowMs);
        switch (opened) {
        case MemoryDatabase::Opened::TooNew:
        case MemoryDatabase::Opened::Failed: {
            // Copied first, since the message is read from the database object that is about to
            // go.
            const QString error = worker->database->error();
            worker->database.reset();
            worker->lock.reset();
            report(Status::Unavailable, opened == MemoryDatabase::Opened::TooNew ? Problem::TooNew : Problem::Failed,
                   error, {});
            return;
        }
        // The memory is usable in this case: it becomes ready like a fresh one, and the problem
        // only tells the name of the file set aside, without its folder.
        case MemoryDatabase::Opened::KeptAside:
            report(Status::Ready, Problem::KeptAside, QFileInfo(worker->database->keptAsideAs()).fileName(),
                   worker->database->loadStates());
            return;
        case MemoryDatabase::Opened::Fresh:
        case MemoryDatabase::Opened::Existing:
            report(Status::Ready, std::nullopt, {}, worker->database->loadStates());
            return;
        }
    });
}

void LearningMemory::recordAnswer(const QString &text, Memory::Kind kind, Memory::Exercise exercise, bool right,
                                  Fsrs::Rating grade, qint64 tookMs) {
    Memory::Event event;
    event.key = wordKey(text);
    event.kind = kind;
    event.exercise = exercise;
    event.outcome = right ? Memory::Outcome::Right : Memory::Outcome::Wrong;
    event.grade = grade;
    // A negative duration, as a clock set back could give, is stored as 0.
    event.tookMs = std::max<qint64>(0, tookMs);
    event.atMs = now();
    post(std::move(event));
}

// The grade keeps its default, which means nothing for a sighting.
void LearningMemory::recordSeen(const QString &text, Memory::Kind kind, Memory::Exercise exercise) {
    Memory::Event event;
    event.key = wordKey(text);
    event.kind = kind;
    event.exercise = exercise;
    event.outcome = Memory::Outcome::Seen;
    event.atMs = now();
    post(std::move(event));
}

void LearningMemory::post(Memory::Event event) {
    // Before the file is open the event waits in the thread's queue; with no file it is dropped.
    if (event.key.isEmpty() || !m_worker || m_status == Status::Unavailable)
        return;
    QPointer<LearningMemory> self(this);
    QMetaObject::invokeMethod(m_worker, [self, worker = m_worker, event] {
        if (!worker->database)
            return;
        // Appending before writing means a refused event stays for the next attempt. If two writes
        // fail and a third succeeds, `NotSaved` is emitted once and then `recorded(3)`.
        worker->unsaved.append(event);
        const auto written = worker->database->record(worker->unsaved);
        if (!written) {
            if (worker->reportedUnsaved)
                return;
            worker->reportedUnsaved = true;
            const QString error = worker->database->error();
            QMetaObject::invokeMethod(self.data(), [self, error] {
                if (self)
                    emit self->problem(Problem::NotSaved, error);
            });
            return;
        }
        const int count = static_cast<int>(worker->unsaved.size());
        worker->unsaved.clear();
        worker->reportedUnsaved = false;
        QMetaObject::invokeMethod(self.data(), [self, states = *written, count] {
            if (!self)
                return;
            // The map is updated and `changed` emitted before `recorded`, so a listener to either
            // can already look up the new states.
            self->applyStates(states);
            emit self->recorded(count);
        });
    });
}

// A word missing from the map has no record and counts as new.
Memory::Standing LearningMemory::standing(const QString &key) const {
    const auto it = m_states.constFind(key);
    return it == m_states.cend() ? Memory::Standing::New : Memory::standingOf(*it);
}

// The worker's results are posted to the memory itself, which outlives every task of its thread
// (its destructor waits for the thread), and handed on there if the receiver is still there.
void LearningMemory::activity(int days, QObject *context, std::function<void(Memory::Activity)> done) {
    QPointer<QObject> receiver(context);
    Memory::Activity none;
    // The answer used when there is no database: one zero for each day asked for, or an empty list
    // for a negative number.
    none.perDay = QList<int>(std::max(0, days), 0);
    if (!m_worker) {
        // Even without a worker the answer comes through the event loop, so `done` never runs
        // inside this call. The exports and imports below keep the same rule.
        QTimer::singleShot(0, this, [receiver, done, none] {
            if (receiver)
                done(none);
        });
        return;
    }
    QMetaObject::invokeMethod(m_worker, [owner = this, worker = m_worker, days, receiver, done, none, nowMs = now()] {
        const Memory::Activity result = worker->database ? worker->database->activity(nowMs, days) : none;
        QMetaObject::invokeMethod(owner, [receiver, done, result] {
            if (receiver)
                done(result);
        });
    });
}

// Runs behind the events queued earlier, so the exported file holds those answers too if they
// could be written. `done` gets the error text only on failure, and is skipped when `context` has
// gone.
void LearningMemory::exportTo(const QString &path, QObject *context, std::function<void(bool, QString)> done) {
    QPointer<QObject> receiver(context);
    if (!m_worker) {
        QTimer::singleShot(0, this, [receiver, done] {
            if (receiver)
                done(false, QStringLiteral("the memory is not open"));
        });
        return;
    }
    QMetaObject::invokeMethod(m_worker, [owner = this, worker = m_worker, path, receiver, done] {
        const bool ok = worker->database && worker->database->exportTo(path);
        const QString error = worker->database ? worker->database->error() : QStringLiteral("the memory is not open");
        QMetaObject::invokeMethod(owner, [receiver, done, ok, error] {
            if (receiver)
                done(ok, ok ? QString() : error);
        });
    });
}

void LearningMemory::importFrom(const QString &path, QObject *context,
                                std::function<void(Memory::ImportOutcome, int)> done) {
    QPointer<QObject> receiver(context);
    if (!m_worker) {
        QTimer::singleShot(0, this, [receiver, done] {
            if (receiver)
                done(Memory::ImportOutcome::Failed, 0);
        });
        return;
    }
    QMetaObject::invokeMethod(m_worker, [owner = this, worker = m_worker, path, receiver, done] {
        int added = 0;
        const Memory::ImportOutcome outcome =
            worker->database ? worker->database->importFrom(path, &added) : Memory::ImportOutcome::Failed;
        QHash<QString, Memory::WordState> states;
        // Only a merge changes the database's states; for other outcomes the reload is spared and
        // the map stays as it is.
        if (outcome == Memory::ImportOutcome::Merged)
            states = worker->database->loadStates();
        QMetaObject::invokeMethod(owner, [owner, receiver, done, outcome, added, states] {
            // Done even if the receiver has gone, since the file has changed by now. The map is
            // replaced whole; results arrive in the worker's order, so an answer written after the
            // import is applied on top of it.
            if (outcome == Memory::ImportOutcome::Merged) {
                owner->m_states = states;
                emit owner->changed();
            }
            if (receiver)
                done(outcome, added);
        });
    });
}

// Replaces the entries of the given words and leaves all others alone, as a write returns only
// part of the map.
void LearningMemory::applyStates(const QHash<QString, Memory::WordState> &states) {
    for (auto it = states.cbegin(); it != states.cend(); ++it)
        m_states.insert(it.key(), it.value());
    emit changed();
}

namespace {
// Phrases and words never answered are not due, whatever their due time; a word due exactly now
// is.
bool isDue(const Memory::WordState &state, qint64 nowMs) {
    return state.kind == Memory::Kind::Word && state.card.state != Fsrs::State::New && state.card.dueMs <= nowMs;
}
} // namespace

int LearningMemory::dueCount(qint64 nowMs) const {
    return static_cast<int>(
        std::count_if(m_states.cbegin(), m_states.cend(), [nowMs](const auto &state) { return isDue(state, nowMs); }));
}

QStringList LearningMemory::dueWords(qint64 nowMs) const {
    QList<std::pair<qint64, QString>> due;
    for (auto it = m_states.cbegin(); it != m_states.cend(); ++it) {
        if (isDue(it.value(), nowMs))
            due.append({it.value().card.dueMs, it.key()});
    }
    // The map has no useful order, so pairs are sorted by due time and then by key: ("b", 5),
    // ("a", 5) and ("c", 3) come out as c, a, b.
    std::sort(due.begin(), due.end());
    QStringList keys;
    keys.reserve(due.size());
    for (const auto &[dueMs, key] : due)
        keys.append(key);
    return keys;
}

// The earliest due time strictly after `nowMs`, over the same words `isDue` considers, so words
// already due are left out; none when no word is waiting.
std::optional<qint64> LearningMemory::nextDue(qint64 nowMs) const {
    std::optional<qint64> next;
    for (const Memory::WordState &state : m_states) {
        if (state.kind != Memory::Kind::Word || state.card.state == Fsrs::State::New || state.card.dueMs <= nowMs)
            continue;
        if (!next || state.card.dueMs < *next)
            next = state.card.dueMs;
    }
    return next;
}

// An unknown word gives 0, the same as one never reviewed.
double LearningMemory::recall(const QString &key, qint64 nowMs) const {
    const auto it = m_states.constFind(key);
    return it == m_states.cend() ? 0.0 : Fsrs::recall(it->card, nowMs);
}

// Returns a copy, which later answers do not change.
std::optional<Memory::WordState> LearningMemory::state(const QString &key) const {
    const auto it = m_states.constFind(key);
    if (it == m_states.cend())
        return std::nullopt;
    return *it;
}
