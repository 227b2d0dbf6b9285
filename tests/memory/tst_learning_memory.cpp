/*
 * Checks the learning memory against real SQLite files in a temporary folder. Some tests drive
 * MemoryDatabase directly, where each call returns its outcome; others go through LearningMemory,
 * which works on its own thread, so they wait for a status, a state or a signal. Kills, a full
 * disk and a second copy need a separate process, which is started as a child and followed through
 * the lines it prints. Before each test init makes a new folder and pins the clock to Start, and
 * most tests end by opening the file and counting what it holds.
 */
#include "core/memory/learning_memory.h"
#include "core/memory/memory_database.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <csignal>

namespace {
constexpr qint64 MinuteMs = 60'000;
constexpr qint64 DayMs = 1440 * MinuteMs;
// The date reappears in the name of a file kept aside, as 20260302.
const qint64 Start = QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC).toMSecsSinceEpoch();

// A right answer is graded Good and a wrong one Again, so the due times in the tests follow from
// the first learning steps: 10 minutes and 1 minute.
Memory::Event answer(const QString &key, bool right, qint64 at, Memory::Kind kind = Memory::Kind::Word) {
    Memory::Event event;
    event.key = key;
    event.kind = kind;
    event.outcome = right ? Memory::Outcome::Right : Memory::Outcome::Wrong;
    event.grade = right ? Fsrs::Rating::Good : Fsrs::Rating::Again;
    event.tookMs = 900;
    event.atMs = at;
    return event;
}

// A memory file of this build holding `words` words answered once each.
void writeMemory(const QString &path, int words) {
    // A failed check inside a helper leaves only the helper; the calling test is marked failed but
    // runs on.
    MemoryDatabase database(path);
    QCOMPARE(database.open(Start), MemoryDatabase::Opened::Fresh);
    QList<Memory::Event> events;
    for (int i = 0; i < words; ++i)
        events.append(answer(QStringLiteral("word %1").arg(i), true, Start));
    // All words go in with one call. With words = 0 the list is empty, the call must still
    // succeed, and a file with just its tables remains.
    QVERIFY(database.record(events).has_value());
}

// A file that cannot be opened reads as empty, the same as one of zero bytes.
QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncating drops the old content, so empty bytes leave a zero-length file.
void writeAll(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Reads a line such as "stored 12" from a child, waiting for it.
struct ChildLines {
    // Only a reference is held, so the process has to outlive this object.
    QProcess &child;
    QStringList lines;
    // Consumes lines up to and including the first match and keeps them all for last(). The next
    // call starts after that match, so forty calls for "stored" wait for forty separate answers.
    bool waitFor(const QString &prefix, int timeoutMs = 30'000) {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            while (child.canReadLine()) {
                lines.append(QString::fromUtf8(child.readLine()).trimmed());
                if (lines.back().startsWith(prefix))
                    return true;
            }
            // A child that has ended and left no complete line can never satisfy the wait, so this
            // fails at once instead of using up the timeout.
            if (child.state() == QProcess::NotRunning && !child.canReadLine())
                return false;
            // No event loop runs here; this call is what brings the child's output in. The short
            // wait lets the loop look at the deadline and the process state again.
            child.waitForReadyRead(100);
        }
        return false;
    }
    // Searches from the newest line back and returns the number after the prefix: "stored 12"
    // gives 12. Without such a line it returns 0.
    [[nodiscard]] int last(const QString &prefix) const {
        for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
            if (it->startsWith(prefix + QLatin1Char(' ')))
                return it->section(QLatin1Char(' '), 1, 1).toInt();
        }
        return 0;
    }
};
} // namespace

Q_DECLARE_METATYPE(MemoryDatabase::Opened)

class TestLearningMemory : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    [[nodiscard]] QString folder() const { return m_dir->path(); }
    // LearningMemory is given the folder and MemoryDatabase the file, so this name must be the one
    // LearningMemory uses inside the folder.
    [[nodiscard]] QString path() const { return m_dir->filePath(QStringLiteral("memory.sqlite")); }

    // Ends as soon as the status leaves Opening, also when opening failed, so callers still check
    // isReady().
    static void waitReady(LearningMemory &memory) {
        // An idle-priority thread opens it, which a loaded machine may keep waiting.
        QTRY_VERIFY_WITH_TIMEOUT(memory.status() != LearningMemory::Status::Opening, 120000);
    }

private slots:
    // Runs before every test and every table row. Replacing the pointer deletes the previous
    // folder with its files.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        LearningMemory::setClock([] { return Start; });
    }
    // The clock is set on the class, not on one object, so it must not stay pinned after the test.
    void cleanup() { LearningMemory::setClock({}); }

    // Every file the memory may find: none, an empty one, one of this version with answers, one
    // from a newer build, and damaged ones, which are kept aside whole while a new one starts.
    void opensEveryKindOfFile_data() {
        // wordsAfter is the number of words found after opening. The -1 for a newer file is never
        // compared, as that case returns early.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<MemoryDatabase::Opened>("opened");
        QTest::addColumn<int>("wordsAfter");
        QTest::newRow("no file") << "none" << MemoryDatabase::Opened::Fresh << 0;
        QTest::newRow("an empty file") << "empty" << MemoryDatabase::Opened::Fresh << 0;
        QTest::newRow("this version, with answers") << "current" << MemoryDatabase::Opened::Existing << 300;
        QTest::newRow("the first version, with answers") << "version 1" << MemoryDatabase::Opened::Existing << 2;
        QTest::newRow("a newer build's file") << "newer" << MemoryDatabase::Opened::TooNew << -1;
        QTest::newRow("not a database") << "text" << MemoryDatabase::Opened::KeptAside << 0;
        QTest::newRow("cut off halfway") << "truncated" << MemoryDatabase::Opened::KeptAside << 0;
        QTest::newRow("a page overwritten") << "garbled" << MemoryDatabase::Opened::KeptAside << 0;
    }
    void opensEveryKindOfFile() {
        QFETCH(QString, fixture);
        QFETCH(MemoryDatabase::Opened, opened);
        QFETCH(int, wordsAfter);

        if (fixture == QLatin1String("empty")) {
            writeAll(path(), {});
        } else if (fixture == QLatin1String("current")) {
            writeMemory(path(), 300);
        } else if (fixture == QLatin1String("version 1")) {
            // As the first version wrote it: its tables, two answered words, user_version 1.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
            db.setDatabaseName(path());
            QVERIFY(db.open());
            // Step 0 alone builds the tables of version 1, so opening this file has to run the
            // later steps.
            QStringList statements = MemoryDatabase::migrationStep(0);
            statements << QStringLiteral("INSERT INTO words(key, state, stability, difficulty, due, last_review, reps)"
                                         " VALUES ('cat', 2, 2.3065, 2.1, 1, 1, 2), ('dog', 1, 0.212, 6.4, 1, 1, 1)")
                       << QStringLiteral("INSERT INTO events(key, exercise, outcome, grade, took_ms, at)"
                                         " VALUES ('cat', 2, 1, 3, 900, 1), ('dog', 2, 0, 1, 900, 1)")
                       << QStringLiteral("PRAGMA user_version = 1");
            for (const QString &statement : statements)
                QVERIFY2(QSqlQuery(db).exec(statement), qPrintable(statement));
            db.close();
            // The handle must let go of the connection before removeDatabase, or Qt warns that it
            // is still in use.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("v1"));
        } else if (fixture == QLatin1String("newer")) {
            writeMemory(path(), 3);
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
            db.setDatabaseName(path());
            QVERIFY(db.open());
            QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 99"));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("newer"));
        } else if (fixture == QLatin1String("text")) {
            writeAll(path(), QByteArray("these are not the answers you are looking for\n").repeated(200));
        } else if (fixture == QLatin1String("truncated") || fixture == QLatin1String("garbled")) {
            writeMemory(path(), 2000);
            QByteArray bytes = readAll(path());
            // The overwritten page covers bytes 32768 to 36863, so the file must be longer than
            // that for the damage to fall inside it.
            QVERIFY(bytes.size() > 64 * 1024);
            if (fixture == QLatin1String("truncated"))
                bytes.truncate(bytes.size() / 2);
            else
                bytes.replace(8 * 4096, 4096, QByteArray(4096, '\xA5'));
            writeAll(path(), bytes);
        }
        // Taken after the fixture's own connections are closed, so any later difference comes from
        // open().
        const QByteArray before = readAll(path());

        MemoryDatabase database(path());
        QCOMPARE(database.open(Start), opened);
        if (opened == MemoryDatabase::Opened::TooNew) {
            // Left exactly as it was, for the build that wrote it.
            QVERIFY(!database.isOpen());
            // Equal bytes show that neither a migration nor a header change touched the newer
            // file.
            QCOMPARE(readAll(path()), before);
            return;
        }
        QCOMPARE(database.loadStates().size(), wordsAfter);
        // Migrated to this version: the version and what each step adds are there.
        QSqlQuery schema(QSqlDatabase::database(QStringLiteral("wordlane-memory-%1").arg(quintptr(&database), 0, 16)));
        // user_version is a number SQLite stores in the file header, so it tells which schema the
        // file itself now claims.
        QVERIFY(schema.exec(QStringLiteral("PRAGMA user_version")) && schema.next());
        QCOMPARE(schema.value(0).toInt(), MemoryDatabase::SchemaVersion);
        QVERIFY(schema.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'events_at'")) && schema.next());
        QCOMPARE(schema.value(0).toInt(), 1);
        if (opened == MemoryDatabase::Opened::KeptAside) {
            // The name carries the UTC date passed to open(); what follows the last dash is left
            // open.
            QVERIFY(database.keptAsideAs().contains(QStringLiteral("memory.unreadable-20260302-")));
            QCOMPARE(readAll(database.keptAsideAs()), before);
        }
        // Whatever it found, the memory it opened takes answers.
        QVERIFY(database.record({answer(QStringLiteral("cat"), true, Start)}).has_value());
        // Every fixture holds one event per word, so the new answer makes one more: 300 becomes
        // 301, the first version's 2 become 3.
        QCOMPARE(database.eventCount(), qint64(wordsAfter + 1));
    }

    // Answers reach the file from the memory's own thread, schedule the word (two spellings of
    // one word are one word), and are there again after a restart; sightings count without
    // scheduling anything.
    void remembersAnswersAcrossRestarts() {
        {
            // The inner scope destroys this memory before the next one opens the same folder,
            // which is what makes it a restart.
            LearningMemory memory(folder());
            QSignalSpy recorded(&memory, &LearningMemory::recorded);
            memory.start();
            // Posted before the file is open: it waits for it.
            memory.recordAnswer(QStringLiteral("Cat"), Memory::Kind::Word, Memory::Exercise::SingleChoice, true,
                                Fsrs::Rating::Good, 1500);
            // Lower case and a trailing space still mean the word "Cat", so both answers land on
            // one card and reps becomes 2.
            memory.recordAnswer(QStringLiteral("cat "), Memory::Kind::Word, Memory::Exercise::Matching, false,
                                Fsrs::Rating::Again, 700);
            memory.recordSeen(QStringLiteral("dog"), Memory::Kind::Word, Memory::Exercise::FlashCards);
            // The sighting is posted last, so once it shows up the two answers before it are in as
            // well. Until then state() may be empty, and value_or supplies a count of 0.
            QTRY_COMPARE(memory.state(QStringLiteral("dog")).value_or(Memory::WordState()).seen, 1);
            QCOMPARE(memory.state(QStringLiteral("cat"))->card.reps, 2);
            // The wrong answer came while the word was still being learned, so it is no lapse.
            QCOMPARE(memory.state(QStringLiteral("cat"))->card.lapses, 0);
            QCOMPARE(memory.state(QStringLiteral("dog"))->card.state, Fsrs::State::New);
        }
        LearningMemory memory(folder());
        memory.start();
        waitReady(memory);
        QVERIFY(memory.isReady());
        QCOMPARE(memory.wordCount(), 2);
        // Both answers carry the pinned time Start, so the same two steps computed here must give
        // the same card.
        const Fsrs::Card expected =
            Fsrs::next(Fsrs::next(Fsrs::Card(), Start, Fsrs::Rating::Good), Start, Fsrs::Rating::Again);
        // Compares the whole card, so a field lost or rounded on its way through the file would
        // fail.
        QCOMPARE(memory.state(QStringLiteral("cat"))->card, expected);
        MemoryDatabase database(path());
        QCOMPARE(database.open(Start), MemoryDatabase::Opened::Existing);
        // Two answers and one sighting make three events, although there are only two words.
        QCOMPARE(database.eventCount(), qint64(3));
    }

    // What review asks: due words only (not phrases, not words only seen), most overdue first,
    // and when the next one comes due.
    void answersTheReviewQuestions() {
        MemoryDatabase database(path());
        QCOMPARE(database.open(Start), MemoryDatabase::Opened::Fresh);
        // Built as a right answer, then turned into a sighting, which must leave the word without
        // a due time.
        Memory::Event seen = answer(QStringLiteral("owl"), true, Start);
        seen.outcome = Memory::Outcome::Seen;
        QVERIFY(database.record({answer(QStringLiteral("early"), true, Start), answer(QStringLiteral("later"), true,
                                                                                     Start + 5 * MinuteMs),
                                 answer(QStringLiteral("missed"), false, Start + 20 * MinuteMs),
                                 answer(QStringLiteral("a phrase."), true, Start, Memory::Kind::Phrase), seen})
                    .has_value());

        LearningMemory memory(folder());
        memory.start();
        waitReady(memory);
        // "early" is due 10 minutes after it was answered, "later" after 15, "missed" after 21.
        QCOMPARE(memory.dueCount(Start + 9 * MinuteMs), 0);
        // At minute 9 nothing is due yet, and the earliest coming time is that of "early", at
        // minute 10.
        QCOMPARE(memory.nextDue(Start + 9 * MinuteMs), Start + 10 * MinuteMs);
        // At minute 16 "early" is 6 minutes overdue and "later" 1 minute, hence this order;
        // "missed" waits until minute 21.
        QCOMPARE(memory.dueWords(Start + 16 * MinuteMs), QStringList({"early", "later"}));
        QCOMPARE(memory.dueWords(Start + DayMs), QStringList({"early", "later", "missed"}));
        // After a day all three words are already due, so no later time is left to report.
        QCOMPARE(memory.nextDue(Start + DayMs), std::nullopt);
        // "missed" was answered only 10 minutes before this moment and "later" 25, yet the wrong
        // answer's low stability outweighs the shorter wait.
        QVERIFY(memory.recall(QStringLiteral("missed"), Start + 30 * MinuteMs) <
                memory.recall(QStringLiteral("later"), Start + 30 * MinuteMs));
        QCOMPARE(memory.recall(QStringLiteral("owl"), Start), 0.0);
    }

    // Killed at any moment, the application loses at most the answer it was writing.
    void survivesBeingKilledWhileRecording() {
        QProcess child;
        child.start(QStringLiteral(MEMORY_CHILD), {QStringLiteral("record"), folder()});
        ChildLines lines{child, {}};
        for (int i = 0; i < 40; ++i)
            QVERIFY(lines.waitFor(QStringLiteral("stored")));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        // Waiting also collects the last output, which the next loop needs.
        QVERIFY(child.waitForFinished());
        // The child may have printed more between the fortieth "stored" and the kill; without
        // these lines both counts would be too low.
        while (child.canReadLine())
            lines.lines.append(QString::fromUtf8(child.readLine()).trimmed());
        const int stored = lines.last(QStringLiteral("stored"));
        const int posted = lines.last(QStringLiteral("posted"));

        MemoryDatabase database(path());
        QCOMPARE(database.open(Start), MemoryDatabase::Opened::Existing);
        const qint64 count = database.eventCount();
        // The child prints "posted" before it hands an answer over and "stored" after it is
        // written. Killed between the two, say at posted 41 and stored 40, the file may hold
        // either number.
        QVERIFY2(count >= stored && count <= posted,
                 qPrintable(QStringLiteral("%1 in the file, %2 stored, %3 posted").arg(count).arg(stored).arg(posted)));
    }

    // A full disk: the answer that does not fit is reported, and every answer before it stays.
    void aFullDiskLosesNothingStored() {
        // Creating the tables first puts them inside the measured size, so the extra 48 KiB are
        // left for answers.
        writeMemory(path(), 0);
        const qint64 size = QFileInfo(path()).size();
        QProcess child;
        child.start(QStringLiteral(MEMORY_CHILD),
                    {QStringLiteral("record"), folder(), QString::number(size + 48 * 1024)});
        ChildLines lines{child, {}};
        // On failure the message shows all lines read from the child, joined by bars.
        QVERIFY2(lines.waitFor(QStringLiteral("notsaved"), 120'000), qPrintable(lines.lines.join(QLatin1Char('|'))));
        QVERIFY(child.waitForFinished());
        const int stored = lines.last(QStringLiteral("notsaved"));
        // At least one answer must have been stored, or the test would say nothing about keeping
        // earlier ones.
        QVERIFY(stored > 0);

        MemoryDatabase database(path());
        QCOMPARE(database.open(Start), MemoryDatabase::Opened::Existing);
        // The count must match exactly: the refused answer may not leave an event behind.
        QCOMPARE(database.eventCount(), qint64(stored));
        // Borrows the open connection of the object above, whose name ends in that object's
        // address in hexadecimal.
        QSqlQuery check(QSqlDatabase::database(QStringLiteral("wordlane-memory-%1").arg(quintptr(&database), 0, 16)));
        // SQLite answers with the single row "ok" when it finds no damage.
        QVERIFY(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
        QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
    }

    // A second copy of the application opens nothing and says so; once the first is gone (even
    // killed, leaving its lock behind) the memory opens again.
    void aSecondCopyOpensNothing() {
        QProcess first;
        first.start(QStringLiteral(MEMORY_CHILD), {QStringLiteral("hold"), folder()});
        ChildLines lines{first, {}};
        // The child must have the memory open before the second copy starts, or the second could
        // win.
        QVERIFY(lines.waitFor(QStringLiteral("ready")));

        {
            LearningMemory second(folder());
            // The spy has to be connected before start(), so that the signal cannot slip past it.
            QSignalSpy problems(&second, &LearningMemory::problem);
            second.start();
            QTRY_COMPARE(problems.size(), 1);
            QCOMPARE(problems.at(0).at(0).value<LearningMemory::Problem>(), LearningMemory::Problem::InUse);
            QCOMPARE(second.status(), LearningMemory::Status::Unavailable);
            // Recording into an unavailable memory must be harmless; the word count of 0 at the
            // end shows that nothing was written.
            second.recordAnswer(QStringLiteral("cat"), Memory::Kind::Word, Memory::Exercise::SingleChoice, true,
                                Fsrs::Rating::Good, 1);
        }
        ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
        // Only when the child has really ended is its hold on the folder stale and the memory free
        // to open.
        QVERIFY(first.waitForFinished());

        LearningMemory again(folder());
        again.start();
        waitReady(again);
        QVERIFY(again.isReady());
        QCOMPARE(again.wordCount(), 0);
    }
};

// Supplies a core application without a display, whose event loop delivers the signals that the
// QTRY checks wait for.
QTEST_GUILESS_MAIN(TestLearningMemory)
#include "tst_learning_memory.moc"
