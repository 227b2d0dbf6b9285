/*
 * Keeps the learner's answers in one SQLite file: a log of events, and for each word a row with
 * the scheduling card and seen count that the log leads to. Opening comes first: it checks the
 * file, sets an unreadable one aside and brings the schema up to date. Recording then advances a
 * word's row by one event at a time, while importing adds another file's events and replays the
 * whole log of each word it touched. Both write log and rows in one transaction, so the two stay
 * in step. The methods share one named connection and leave error texts in m_error.
 */
#include "core/memory/memory_database.h"

#include "core/ext/logging.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {
// The suffixes of SQLite's side files in WAL mode; they belong to the file and move with it.
const QStringList SideFiles = {QStringLiteral("-wal"), QStringLiteral("-shm")};

// The order matters: stateAt reads these columns and writeState binds them by position, so a
// column added or moved here must be added or moved in both.
const QString StateColumns = QStringLiteral(
    "kind, state, stability, difficulty, due, last_review, learning_steps, scheduled_days, reps, lapses, seen");

// A word's state from the row of `query`, its columns from `first` on in the order of the
// words table after the key.
Memory::WordState stateAt(const QSqlQuery &query, int first) {
    Memory::WordState state;
    // Enums are stored as plain numbers, so renumbering Kind or State would change the meaning of
    // rows already written.
    state.kind = static_cast<Memory::Kind>(query.value(first).toInt());
    state.card.state = static_cast<Fsrs::State>(query.value(first + 1).toInt());
    state.card.stability = query.value(first + 2).toDouble();
    state.card.difficulty = query.value(first + 3).toDouble();
    // A NULL time reads back as 0, so a word without a due time or a last review gets 0 in these
    // fields.
    state.card.dueMs = query.value(first + 4).toLongLong();
    state.card.lastReviewMs = query.value(first + 5).toLongLong();
    state.card.learningSteps = query.value(first + 6).toInt();
    state.card.scheduledDays = query.value(first + 7).toInt();
    state.card.reps = query.value(first + 8).toInt();
    state.card.lapses = query.value(first + 9).toInt();
    state.seen = query.value(first + 10).toInt();
    return state;
}

// Zero stands for "no such time" in a card and is stored as NULL; the typed empty variant is what
// Qt binds as NULL.
QVariant nullableTime(qint64 ms) {
    return ms == 0 ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(ms);
}

// The twelve placeholders are the key and the eleven state columns. REPLACE swaps the whole row,
// so a column left out here would fall back to its default on each write.
const QString WriteState = QStringLiteral("INSERT OR REPLACE INTO words(key, ") + StateColumns +
                           QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// Writes a word's state through a query prepared with WriteState.
bool writeState(QSqlQuery &write, const QString &key, const Memory::WordState &state) {
    // Values are bound by position, in the order of WriteState. Executing the query starts the
    // positions over, which lets callers reuse one prepared query for many words.
    const Fsrs::Card &card = state.card;
    write.addBindValue(key);
    write.addBindValue(int(state.kind));
    write.addBindValue(int(card.state));
    write.addBindValue(card.stability);
    write.addBindValue(card.difficulty);
    // A word never answered is due never.
    write.addBindValue(card.state == Fsrs::State::New ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(card.dueMs));
    write.addBindValue(nullableTime(card.lastReviewMs));
    write.addBindValue(card.learningSteps);
    write.addBindValue(card.scheduledDays);
    write.addBindValue(card.reps);
    write.addBindValue(card.lapses);
    write.addBindValue(state.seen);
    return write.exec();
}
} // namespace

// Qt registers connections by name for the whole process. The object's address in hexadecimal
// keeps the names of two living databases apart.
MemoryDatabase::MemoryDatabase(QString path)
    : m_path(std::move(path)),
      m_connection(QStringLiteral("wordlane-memory-%1").arg(quintptr(this), 0, 16)) {}

// A Qt SQL connection belongs to the thread that created it, so the object has to be destroyed on
// the thread that opened it.
MemoryDatabase::~MemoryDatabase() {
    closeConnection();
}

// Gives the statements that lift a file from fromVersion to the version after it. Files that have
// passed a step never run it again, so a schema change needs a new case and a higher
// SchemaVersion, not an edit to an old case. A version without a case gives an empty list, and
// migrate would then raise the number without changing any table.
QStringList MemoryDatabase::migrationStep(int fromVersion) {
    switch (fromVersion) {
    case 0:
        return {
            QStringLiteral("CREATE TABLE words("
                           "key TEXT PRIMARY KEY, kind INTEGER NOT NULL DEFAULT 0,"
                           "state INTEGER NOT NULL DEFAULT 0, stability REAL NOT NULL DEFAULT 0,"
                           "difficulty REAL NOT NULL DEFAULT 0, due INTEGER, last_review INTEGER,"
                           "learning_steps INTEGER NOT NULL DEFAULT 0, scheduled_days INTEGER NOT NULL DEFAULT 0,"
                           "reps INTEGER NOT NULL DEFAULT 0, lapses INTEGER NOT NULL DEFAULT 0,"
                           "seen INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID"),
            QStringLiteral("CREATE INDEX words_due ON words(kind, due)"),
            QStringLiteral("CREATE TABLE events("
                           "id INTEGER PRIMARY KEY, key TEXT NOT NULL, exercise INTEGER NOT NULL,"
                           "outcome INTEGER NOT NULL, grade INTEGER, took_ms INTEGER NOT NULL, at INTEGER NOT NULL)"),
            QStringLiteral("CREATE INDEX events_key ON events(key, at)"),
        };
    case 1:
        // The progress screen reads the answers from the newest back, day by day.
        return {QStringLiteral("CREATE INDEX events_at ON events(at)")};
    default:
        return {};
    }
}

// A failed open still leaves the name registered with Qt; closeConnection clears it after either
// result.
bool MemoryDatabase::openConnection() {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    // A second process holding the file for a moment makes a write wait instead of failing.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        m_error = db.lastError().text();
        return false;
    }
    return true;
}

void MemoryDatabase::closeConnection() {
    // Makes closing harmless when nothing was opened, which open, keepAside and the destructor
    // rely on.
    if (!QSqlDatabase::contains(m_connection))
        return;
    {
        // The inner block ends the handle's life before removeDatabase, which must not run while a
        // handle to the connection is still in use. The false keeps this lookup from opening the
        // database again.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_open = false;
}

bool MemoryDatabase::exec(const QString &statement) {
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (query.exec(statement))
        return true;
    m_error = query.lastError().text();
    qCDebug(lcMemory) << "memory:" << statement.left(60) << "failed:" << m_error;
    return false;
}

bool MemoryDatabase::passesCheck() {
    // SQLite does not read the file on opening, so a file that is no database at all shows up
    // here, as a failing query. A damaged one gives rows describing the damage, of which the first
    // is kept as the error. An empty file passes.
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next()) {
        m_error = query.lastError().text();
        return false;
    }
    const QString verdict = query.value(0).toString();
    if (verdict != QLatin1String("ok"))
        m_error = verdict;
    return verdict == QLatin1String("ok");
}

// Each step and its new version number share one transaction. If the second step fails, the file
// stays a complete version 1 and the next opening goes on from there. A file already at
// SchemaVersion skips the loop.
bool MemoryDatabase::migrate(int fromVersion) {
    for (int version = fromVersion; version < SchemaVersion; ++version) {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (!db.transaction())
            return false;
        for (const QString &statement : migrationStep(version)) {
            if (!exec(statement)) {
                db.rollback();
                return false;
            }
        }
        if (!exec(QStringLiteral("PRAGMA user_version = %1").arg(version + 1)) || !db.commit()) {
            db.rollback();
            return false;
        }
    }
    return true;
}

bool MemoryDatabase::keepAside(qint64 nowMs) {
    // The file must not be open while it is renamed, and the connection's name has to be free for
    // the fresh file that open starts next.
    closeConnection();
    // The stamp has a resolution of one second, so a name can be taken already. With stamp S,
    // memory.sqlite becomes memory.unreadable-S.sqlite, or memory.unreadable-S-2.sqlite if that
    // exists, then -3 and so on.
    const QString stamp = QDateTime::fromMSecsSinceEpoch(nowMs).toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QFileInfo info(m_path);
    QString aside = info.dir().filePath(info.completeBaseName() + QStringLiteral(".unreadable-") + stamp + QLatin1Char('.') +
                                        info.suffix());
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = info.dir().filePath(QStringLiteral("%1.unreadable-%2-%3.%4")
                                        .arg(info.completeBaseName(), stamp, QString::number(n), info.suffix()));
    // A missing main file is no failure. If the rename fails, open gives up, so no new database is
    // started over the old file.
    if (QFileInfo::exists(m_path) && !QFile::rename(m_path, aside)) {
        m_error = QStringLiteral("could not rename %1").arg(m_path);
        return false;
    }
    // A write-ahead log left behind would lie beside the fresh database under the name SQLite
    // looks for. Renamed with the same suffix, it still belongs to the file kept aside.
    for (const QString &side : SideFiles) {
        if (QFileInfo::exists(m_path + side))
            QFile::rename(m_path + side, aside + side);
    }
    m_keptAsideAs = aside;
    return true;
}

MemoryDatabase::Opened MemoryDatabase::open(qint64 nowMs) {
    closeConnection();
    // Taken before connecting, because SQLite may create the file. A missing file and one of zero
    // bytes both count as fresh.
    const bool existed = QFileInfo(m_path).size() > 0;
    bool readable = openConnection() && passesCheck();
    int version = 0;
    if (readable) {
        QSqlQuery query(QSqlDatabase::database(m_connection, false));
        readable = query.exec(QStringLiteral("PRAGMA user_version")) && query.next();
        version = readable ? query.value(0).toInt() : 0;
    }
    // Tested before the journal mode or the schema is touched, so a newer file is not converted or
    // migrated.
    if (readable && version > SchemaVersion) {
        m_error = QStringLiteral("schema version %1 is newer than %2").arg(version).arg(SchemaVersion);
        closeConnection();
        return Opened::TooNew;
    }
    Opened result = existed ? Opened::Existing : Opened::Fresh;
    // A failed connection, check or version query all end here. The fresh file starts at version
    // 0, so migrate builds the whole schema in it.
    if (!readable) {
        qCDebug(lcMemory) << "memory: the file cannot be read:" << m_path << m_error;
        if (!keepAside(nowMs) || !openConnection())
            return Opened::Failed;
        version = 0;
        result = Opened::KeptAside;
    }
    // WAL lets the interface read while an answer is written; FULL makes every answer durable
    // once its transaction ends.
    if (!exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !exec(QStringLiteral("PRAGMA synchronous=FULL")) ||
        !migrate(version)) {
        closeConnection();
        return Opened::Failed;
    }
    // Set only once the schema is current; record, activity, exportTo and importFrom refuse to
    // work without it.
    m_open = true;
    return result;
}

QHash<QString, Memory::WordState> MemoryDatabase::loadStates() {
    QHash<QString, Memory::WordState> states;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // Rows are read once from front to back, so Qt need not keep those already passed.
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT key, ") + StateColumns + QStringLiteral(" FROM words"))) {
        m_error = query.lastError().text();
        return states;
    }
    while (query.next())
        states.insert(query.value(0).toString(), stateAt(query, 1));
    return states;
}

std::optional<QHash<QString, Memory::WordState>> MemoryDatabase::record(const QList<Memory::Event> &events) {
    // The batch is written whole or not at all. An empty optional means that none of its events
    // were kept, so the caller can pass the same batch again; otherwise the result holds the final
    // state of each word in it.
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!m_open || !db.transaction()) {
        m_error = m_open ? db.lastError().text() : QStringLiteral("not open");
        return std::nullopt;
    }
    QSqlQuery read(db), insertEvent(db), writeWord(db);
    read.prepare(QStringLiteral("SELECT ") + StateColumns + QStringLiteral(" FROM words WHERE key = ?"));
    insertEvent.prepare(QStringLiteral("INSERT INTO events(key, exercise, outcome, grade, took_ms, at)"
                                       " VALUES (?, ?, ?, ?, ?, ?)"));
    writeWord.prepare(WriteState);
    QHash<QString, Memory::WordState> changed;
    bool ok = true;
    for (const Memory::Event &event : events) {
        Memory::WordState state;
        // A word met earlier in the batch continues from the state just computed. With a stored
        // seen count of 3, two Seen events give 4 and then 5, and the result holds 5. A word found
        // in neither place starts from a default state.
        if (auto known = changed.constFind(event.key); known != changed.cend()) {
            state = *known;
        } else {
            read.addBindValue(event.key);
            ok = read.exec();
            if (ok && read.next())
                state = stateAt(read, 0);
            read.finish();
            if (!ok)
                break;
        }
        // The latest event decides the kind, even for a word already stored under another.
        state.kind = event.kind;
        const bool answer = event.outcome != Memory::Outcome::Seen;
        // Merely seeing a word raises its counter and leaves the card alone, so it does not move
        // the due time.
        if (answer)
            state.card = Fsrs::next(state.card, event.atMs, event.grade);
        else
            ++state.seen;

        insertEvent.addBindValue(event.key);
        insertEvent.addBindValue(int(event.exercise));
        insertEvent.addBindValue(int(event.outcome));
        // A Seen event has no grade and stores NULL.
        insertEvent.addBindValue(answer ? QVariant(int(event.grade)) : QVariant(QMetaType(QMetaType::Int)));
        insertEvent.addBindValue(event.tookMs);
        insertEvent.addBindValue(event.atMs);
        ok = insertEvent.exec() && writeState(writeWord, event.key, state);
        if (!ok)
            break;
        changed.insert(event.key, state);
    }
    if (ok)
        ok = db.commit();
    if (!ok) {
        // The texts are read before the rollback, which can replace the connection's last error.
        m_error = insertEvent.lastError().isValid()  ? insertEvent.lastError().text()
                  : writeWord.lastError().isValid() ? writeWord.lastError().text()
                                                    : db.lastError().text();
        db.rollback();
        return std::nullopt;
    }
    return changed;
}

// Counts Seen events as well as answers. -1 means the query failed, as 0 is a valid count.
qint64 MemoryDatabase::eventCount() {
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.exec(QStringLiteral("SELECT count(*) FROM events")) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

Memory::Activity MemoryDatabase::activity(qint64 nowMs, int days) {
    Memory::Activity result;
    // One entry per day, oldest first and today last; a negative number of days gives an empty
    // list. A failed query returns these zeros.
    result.perDay = QList<int>(std::max(0, days), 0);
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    if (!m_open || !query.exec(QStringLiteral("SELECT at FROM events WHERE outcome != %1 ORDER BY at DESC")
                                   .arg(int(Memory::Outcome::Seen)))) {
        m_error = query.lastError().text();
        return result;
    }
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    QDate runsTo;
    bool runOpen = true;
    // Answers come newest first: a day's start is worked out once, when its first answer comes.
    QDate day;
    // The range starts out inverted, so the first answer falls outside it and sets the real
    // bounds.
    qint64 dayStarts = std::numeric_limits<qint64>::max();
    qint64 dayEnds = std::numeric_limits<qint64>::min();
    while (query.next()) {
        // Days in the learner's own time zone, as the calendar on the wall has them.
        const qint64 at = query.value(0).toLongLong();
        if (at < dayStarts || at >= dayEnds) {
            day = QDateTime::fromMSecsSinceEpoch(at).date();
            dayStarts = day.startOfDay().toMSecsSinceEpoch();
            // The end is the start of the next calendar day, not 24 hours later, since a day on
            // which the clocks change is shorter or longer.
            dayEnds = day.addDays(1).startOfDay().toMSecsSinceEpoch();
        }
        const qint64 back = day.daysTo(today);
        if (back < 0)
            continue; // an answer dated after now: the clock was set back since
        // With days = 7, an answer from today goes to index 6 and one from six days ago to index
        // 0.
        if (back < days)
            ++result.perDay[days - 1 - back];
        // Each day is considered once, at its newest answer. With answers today, yesterday and
        // three days ago, the streak goes to 1 and 2, then the gap closes the run at 2. If the
        // newest answer is two days old, the streak stays 0.
        if (runOpen && day != runsTo) {
            // The run may end yesterday while today has no answer yet.
            const bool continues = runsTo.isValid() ? runsTo.addDays(-1) == day : back <= 1;
            if (continues) {
                ++result.streak;
                runsTo = day;
            } else {
                runOpen = false;
            }
        }
        // Rows only get older from here, so nothing further can count once the run is broken and
        // the window is passed. An unbroken run is followed beyond the window.
        if (!runOpen && back >= days)
            break;
    }
    return result;
}

bool MemoryDatabase::exportTo(const QString &path) {
    if (!m_open) {
        m_error = QStringLiteral("not open");
        return false;
    }
    // The copy is made beside the target and takes its place only once whole.
    const QString partial = path + QStringLiteral(".partial");
    // VACUUM INTO refuses a target that already has content, such as the remains of an interrupted
    // export.
    QFile::remove(partial);
    QSqlQuery vacuum(QSqlDatabase::database(m_connection, false));
    // SQLite writes the copy itself, so it includes answers that are still in the write-ahead log,
    // which copying the main file alone would miss.
    vacuum.prepare(QStringLiteral("VACUUM INTO ?"));
    vacuum.addBindValue(partial);
    if (!vacuum.exec()) {
        m_error = vacuum.lastError().text();
        QFile::remove(partial);
        return false;
    }
    // A backup is one plain file, without a write-ahead log beside it.
    const QString name = m_connection + QStringLiteral("-export");
    {
        QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        copy.setDatabaseName(partial);
        if (copy.open())
            QSqlQuery(copy).exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        copy.close();
    }
    QSqlDatabase::removeDatabase(name);
    // QFile::rename does not replace an existing file; on POSIX systems std::rename does, in one
    // step, so an earlier backup stays whole until the new one takes its place.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0) {
        m_error = QStringLiteral("could not write %1").arg(path);
        QFile::remove(partial);
        return false;
    }
    return true;
}

Memory::ImportOutcome MemoryDatabase::importFrom(const QString &path, int *added) {
    using Memory::ImportOutcome;
    // Set first, so that each early return reports 0.
    if (added)
        *added = 0;
    if (!m_open) {
        m_error = QStringLiteral("not open");
        return ImportOutcome::Failed;
    }
    const QString name = m_connection + QStringLiteral("-import");
    ImportOutcome outcome = ImportOutcome::Failed;
    {
        QSqlDatabase in = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        in.setDatabaseName(path);
        // The learner's backup is only read.
        in.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // The checks sit in a lambda so that any of them can return at once while the closing and
        // removal below still run. Its queries are also gone by then, as removeDatabase requires.
        outcome = [&] {
            if (!QFileInfo(path).isFile() || !in.open())
                return ImportOutcome::Broken;
            QSqlQuery check(in);
            if (!check.exec(QStringLiteral("PRAGMA quick_check")) || !check.next() ||
                check.value(0).toString() != QLatin1String("ok")) {
                m_error = check.lastError().isValid() ? check.lastError().text() : check.value(0).toString();
                return ImportOutcome::Broken;
            }
            if (!check.exec(QStringLiteral("PRAGMA user_version")) || !check.next())
                return ImportOutcome::Broken;
            if (check.value(0).toInt() > SchemaVersion)
                return ImportOutcome::TooNew;
            // A database from another program can pass the check above, so the events table is
            // told by its columns. A missing table yields no columns and ends as Foreign.
            QStringList columns;
            if (check.exec(QStringLiteral("PRAGMA table_info(events)"))) {
                while (check.next())
                    columns << check.value(1).toString();
            }
            for (const char *needed : {"key", "exercise", "outcome", "grade", "took_ms", "at"}) {
                if (!columns.contains(QLatin1String(needed)))
                    return ImportOutcome::Foreign;
            }
            return mergeFrom(in, added);
        }();
        in.close();
    }
    QSqlDatabase::removeDatabase(name);
    return outcome;
}

Memory::ImportOutcome MemoryDatabase::mergeFrom(QSqlDatabase &in, int *added) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // The incoming words table serves only to learn kinds. If it cannot be read, the map stays
    // empty and words unknown here count as Kind::Word.
    QHash<QString, Memory::Kind> kinds;
    QSqlQuery incomingWords(in);
    if (incomingWords.exec(QStringLiteral("SELECT key, kind FROM words"))) {
        while (incomingWords.next())
            kinds.insert(incomingWords.value(0).toString(), static_cast<Memory::Kind>(incomingWords.value(1).toInt()));
    }
    QSqlQuery rows(in);
    rows.setForwardOnly(true);
    // Reading in time order gives the inserted rows rising ids in that order, so answers with
    // equal times keep their sequence when the history is sorted by time and id.
    if (!rows.exec(QStringLiteral("SELECT key, exercise, outcome, grade, took_ms, at FROM events ORDER BY at, id"))) {
        m_error = rows.lastError().text();
        return Memory::ImportOutcome::Foreign;
    }
    if (!db.transaction()) {
        m_error = db.lastError().text();
        return Memory::ImportOutcome::Failed;
    }
    auto fail = [&](const QSqlQuery &query) {
        m_error = query.lastError().text();
        db.rollback();
        return Memory::ImportOutcome::Failed;
    };
    QSqlQuery exists(db), insert(db);
    // An event counts as known if key, time, exercise and outcome agree; grade and duration are
    // not compared. Importing the same file twice thus ends as NothingNew, and repeats within the
    // incoming file are dropped too, since this query sees rows inserted earlier in the
    // transaction.
    exists.prepare(QStringLiteral("SELECT 1 FROM events WHERE key = ? AND at = ? AND exercise = ? AND outcome = ? LIMIT 1"));
    insert.prepare(QStringLiteral("INSERT INTO events(key, exercise, outcome, grade, took_ms, at) VALUES (?, ?, ?, ?, ?, ?)"));
    QSet<QString> touched;
    int count = 0;
    while (rows.next()) {
        const QString key = rows.value(0).toString();
        // Picks the columns of the incoming row in the order of the placeholders: key, at,
        // exercise, outcome.
        for (const QVariant &value : {rows.value(0), rows.value(5), rows.value(1), rows.value(2)})
            exists.addBindValue(value);
        if (!exists.exec())
            return fail(exists);
        const bool known = exists.next();
        exists.finish();
        if (known || key.isEmpty())
            continue;
        // The SELECT on the incoming file and this INSERT name the same six columns in the same
        // order, so values pass through by index, NULL grades included.
        for (int column = 0; column < 6; ++column)
            insert.addBindValue(rows.value(column));
        if (!insert.exec())
            return fail(insert);
        touched.insert(key);
        ++count;
    }
    if (count == 0) {
        db.rollback();
        return Memory::ImportOutcome::NothingNew;
    }
    // A word's answers from two histories interleave: its card is made again from all of them.
    QSqlQuery history(db), current(db), write(db);
    history.prepare(QStringLiteral("SELECT outcome, grade, at FROM events WHERE key = ? ORDER BY at, id"));
    current.prepare(QStringLiteral("SELECT kind FROM words WHERE key = ?"));
    write.prepare(WriteState);
    for (const QString &key : std::as_const(touched)) {
        // Starts blank instead of from the stored row, because the log already holds the local
        // events. Three local Seen events and two imported ones give 5; adding to the stored count
        // would give 8.
        Memory::WordState state;
        state.kind = kinds.value(key, Memory::Kind::Word);
        current.addBindValue(key);
        if (!current.exec())
            return fail(current);
        // The kind stored here wins over the one from the imported file.
        if (current.next())
            state.kind = static_cast<Memory::Kind>(current.value(0).toInt());
        current.finish();
        history.addBindValue(key);
        if (!history.exec())
            return fail(history);
        while (history.next()) {
            if (history.value(0).toInt() == int(Memory::Outcome::Seen)) {
                ++state.seen;
                continue;
            }
            // Incoming grades are not checked on insertion. The clamp keeps the cast within 1 to
            // 4: a NULL reads as 0 and becomes 1, a 9 becomes 4.
            const int grade = std::clamp(history.value(1).toInt(), 1, 4);
            state.card = Fsrs::next(state.card, history.value(2).toLongLong(), static_cast<Fsrs::Rating>(grade));
        }
        if (!writeState(write, key, state))
            return fail(write);
    }
    if (!db.commit()) {
        m_error = db.lastError().text();
        db.rollback();
        return Memory::ImportOutcome::Failed;
    }
    // Reported only after the commit, and counted in events, not words.
    if (added)
        *added = count;
    return Memory::ImportOutcome::Merged;
}
