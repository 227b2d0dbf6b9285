// The progress screen's figures from a seeded memory, the chart in a window (its bars' heights,
// what a screen reader hears of them, the keys that reach them), and the backup: export, import
// into an empty memory, import twice, and files that are refused with nothing changed.

#include "../activities/quiz_fixture.h"
#include "core/memory/memory_database.h"
#include "data/providers/own_lists.h"
#include "modules/course/course_controller.h"
#include "modules/progress/progress_controller.h"

#include <QAccessible>
#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <ctime>

namespace {
constexpr qint64 MinuteMs = 60'000;
constexpr qint64 HourMs = 60 * MinuteMs;
constexpr qint64 DayMs = 24 * HourMs;

Memory::Event answerAt(const QString &key, qint64 at, bool right = true) {
    Memory::Event event;
    event.key = key;
    event.outcome = right ? Memory::Outcome::Right : Memory::Outcome::Wrong;
    event.grade = right ? Fsrs::Rating::Good : Fsrs::Rating::Again;
    event.atMs = at;
    return event;
}

// Local time in the zone the test sets: a day and an hour of it.
qint64 localMs(int year, int month, int day, int hour, int minute = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute)).toMSecsSinceEpoch();
}

void setTimeZone(const QByteArray &zone) {
    qputenv("TZ", zone);
    ::tzset();
}

QByteArray fingerprint(const QString &path) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &file : {path, path + QStringLiteral("-wal")}) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            hash.addData(f.readAll());
    }
    return hash.result().toHex();
}

// A module of one category whose activity opens the dictionary "w4".
QByteArray moduleOfW4() {
    const QJsonObject activity{{"name", "Words"}, {"aType", "SimpleSelect"}, {"rUrl", "w4"}};
    const QJsonObject category{{"name", "Words"}, {"activities", QJsonArray{activity}}};
    return QJsonDocument(QJsonObject{{"name", "Set"}, {"cats", QJsonArray{category}}}).toJson();
}
} // namespace

class TestProgress : public QObject {
    Q_OBJECT

    QByteArray m_zone;

private slots:
    void initTestCase() { m_zone = qgetenv("TZ"); }
    void cleanup() {
        if (m_zone.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_zone);
        ::tzset();
        LearningMemory::setClock({});
    }

    // Answers by local day and the run of days, in the learner's own time zone.
    void answersByDayAndTheRun_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QList<qint64>>("answers"); // local times
        QTest::addColumn<QList<int>>("lastDays");   // the last five days' counts, today last
        QTest::addColumn<int>("streak");

        const qint64 today = localMs(2026, 5, 20, 12);
        QTest::newRow("no answers") << QByteArray("UTC") << QList<qint64>{} << QList<int>{0, 0, 0, 0, 0} << 0;
        QTest::newRow("a run broken by a missed day")
            << QByteArray("UTC")
            << QList<qint64>{today - 4 * DayMs, today - 3 * DayMs, today - DayMs, today, today + MinuteMs}
            << QList<int>{1, 1, 0, 1, 2} << 2;
        QTest::newRow("a run up to yesterday still runs today")
            << QByteArray("UTC") << QList<qint64>{today - 2 * DayMs, today - DayMs}
            << QList<int>{0, 0, 1, 1, 0} << 2;
        QTest::newRow("a run that ended the day before yesterday")
            << QByteArray("UTC") << QList<qint64>{today - 3 * DayMs, today - 2 * DayMs}
            << QList<int>{0, 1, 1, 0, 0} << 0;
        // Ten minutes either side of midnight in Vladivostok (UTC+10) are two days there, though
        // one and the same day in UTC.
        QTest::newRow("over midnight in the learner's time zone")
            << QByteArray("Asia/Vladivostok")
            << QList<qint64>{localMs(2026, 5, 18, 23, 50), localMs(2026, 5, 19, 0, 10),
                             localMs(2026, 5, 20, 9)}
            << QList<int>{0, 0, 1, 1, 1} << 3;
    }
    void answersByDayAndTheRun() {
        QFETCH(QByteArray, zone);
        QFETCH(QList<qint64>, answers);
        QFETCH(QList<int>, lastDays);
        QFETCH(int, streak);
        setTimeZone(zone);
        // The table's local times were taken in the zone the row names.
        QList<qint64> times;
        for (qint64 at : answers) {
            const QDateTime utcAsLocal = QDateTime::fromMSecsSinceEpoch(at, Qt::UTC);
            times << (zone == "UTC" ? at
                                    : QDateTime(utcAsLocal.date(), utcAsLocal.time()).toMSecsSinceEpoch());
        }
        // The same trick for "now": noon of 20 May in the row's zone.
        const qint64 now = QDateTime(QDate(2026, 5, 20), QTime(12, 0)).toMSecsSinceEpoch();

        QTemporaryDir dir;
        MemoryDatabase database(dir.filePath(QStringLiteral("memory.sqlite")));
        QCOMPARE(database.open(now), MemoryDatabase::Opened::Fresh);
        QList<Memory::Event> events;
        for (qint64 at : times)
            events << answerAt(QStringLiteral("cat"), at);
        Memory::Event seen = answerAt(QStringLiteral("dog"), now - 2 * DayMs);
        seen.outcome = Memory::Outcome::Seen; // seen is not practice
        events << seen;
        QVERIFY(database.record(events).has_value());

        const Memory::Activity activity = database.activity(now, ProgressController::Days);
        QCOMPARE(activity.perDay.size(), ProgressController::Days);
        QCOMPARE(activity.perDay.mid(ProgressController::Days - 5), lastDays);
        QCOMPARE(activity.streak, streak);
    }

    // A lesson set with two words known, one being learnt and one new.
    void aLessonSetHalfKnown() {
        qint64 now = QDateTime(QDate(2026, 6, 1), QTime(9, 0)).toMSecsSinceEpoch();
        LearningMemory::setClock([&now] { return now; });
        auto env = Quiz::makeFixture(true);
        env->writeDocument("module", "set", moduleOfW4());
        auto answer = [&](const char *word) {
            env->memory->recordAnswer(QString::fromLatin1(word), Memory::Kind::Word,
                                      Memory::Exercise::SingleChoice, true, Fsrs::Rating::Good, 700);
        };
        // Good, Good ten minutes later, Good two days later: held for eleven days, known.
        for (const char *word : {"w0", "w1", "w2"})
            answer(word);
        now += 10 * MinuteMs;
        answer("w0");
        answer("w1");
        now += 2 * DayMs;
        answer("w0");
        answer("w1");
        QTRY_COMPARE(env->memory->state(QStringLiteral("w1")).value_or(Memory::WordState()).card.reps, 3);

        env->openController(RouteName::Progress, &ProgressBinding::dependencies,
                            QVariantList{QVariantMap{{"moduleName", "set"}, {"title", "The set"}}});
        auto *progress = qobject_cast<ProgressController *>(env->nav->currentController());
        QVERIFY(progress);
        QTRY_VERIFY(!progress->isLoading());
        QCOMPARE(progress->sets().size(), 1);
        QCOMPARE(progress->sets()[0].knownCount, 2);
        QCOMPARE(progress->sets()[0].learningCount, 1);
        QCOMPARE(progress->sets()[0].newCount, 1);
        QTRY_COMPARE(progress->activity().perDay.last(), 2);
        QCOMPARE(progress->activity().perDay.at(ProgressController::Days - 3), 5);
        QCOMPARE(progress->activity().streak, 1);
        QCOMPARE(progress->setRows()[0].toMap()["summary"].toString(),
                 QStringLiteral("new: 1 · learning: 1 · known: 2"));

        // The course's activity button says it too, and a screen reader hears it.
        env->openController(RouteName::Module, &CourseBinding::dependencies, QStringList{"set", "The set"});
        auto *course = qobject_cast<CourseController *>(env->nav->currentController());
        QVERIFY(course);
        auto first = [](const QVariantList &perCategory) {
            return perCategory.isEmpty() ? QString() : perCategory[0].toStringList().value(0);
        };
        QTRY_COMPARE(first(course->knownTexts()), QStringLiteral("known 2 of 4"));
        QVERIFY(first(course->accessibleNames()).endsWith(QStringLiteral(", known 2 of 4")));
        // Counting again leaves the buttons as they are (the keyboard keeps its place).
        QSignalSpy rebuilt(course, &CourseController::catsChanged);
        env->memory->recordAnswer(QStringLiteral("w2"), Memory::Kind::Word, Memory::Exercise::SingleChoice,
                                  true, Fsrs::Rating::Good, 700);
        QTRY_COMPARE(env->memory->state(QStringLiteral("w2")).value_or(Memory::WordState()).card.reps, 2);
        QCOMPARE(rebuilt.size(), 0);
    }

    // Each of the learner's own lists with words counts as a set of its own, after the lessons.
    void anOwnListIsASetOfItsOwn() {
        auto env = Quiz::makeFixture(true);
        env->writeDocument(OwnLists::Folder, QStringLiteral("00000000000000b1"),
                           ServicesFixture::dictionary(QStringLiteral("Friday"),
                                                       {"anchor|якорь", "Sail|парус", "sail|парус"}));
        env->writeDocument(OwnLists::Folder, QStringLiteral("00000000000000b2"),
                           QByteArray(R"({"name": "Nothing yet", "items": []})"));
        env->memory->recordAnswer(QStringLiteral("sail"), Memory::Kind::Word, Memory::Exercise::SingleChoice,
                                  true, Fsrs::Rating::Good, 700);
        QTRY_COMPARE(env->memory->wordCount(), 1);
        env->openController(RouteName::Progress, &ProgressBinding::dependencies, QVariantList{});
        auto *progress = qobject_cast<ProgressController *>(env->nav->currentController());
        QVERIFY(progress);
        QTRY_VERIFY(!progress->isLoading());
        QCOMPARE(progress->sets().size(), 1);
        QCOMPARE(progress->sets()[0].title, QStringLiteral("Friday"));
        QCOMPARE(progress->sets()[0].newCount, 1);
        QCOMPARE(progress->sets()[0].learningCount, 1);
    }

    // Export, then import into an empty memory: the same figures. Import again: nothing changes.
    // A broken file, a newer version's and another program's database are refused, byte for byte.
    void backupAndRestore() {
        const qint64 now = QDateTime(QDate(2026, 6, 1), QTime(9, 0), Qt::UTC).toMSecsSinceEpoch();
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("a/memory.sqlite"));
        const QString target = dir.filePath(QStringLiteral("b/memory.sqlite"));
        const QString backup = dir.filePath(QStringLiteral("backup.sqlite"));
        QDir().mkpath(dir.filePath(QStringLiteral("a")));
        QDir().mkpath(dir.filePath(QStringLiteral("b")));
        {
            MemoryDatabase database(source);
            QCOMPARE(database.open(now), MemoryDatabase::Opened::Fresh);
            QList<Memory::Event> events;
            for (int day = 0; day < 12; ++day) {
                for (int w = 0; w < 5; ++w)
                    events << answerAt(QStringLiteral("word %1").arg(w),
                                       now - (12 - day) * DayMs + w * MinuteMs, (day + w) % 4 != 0);
            }
            QVERIFY(database.record(events).has_value());
            QVERIFY(database.exportTo(backup));
            // Written again over an older backup, whole.
            QVERIFY(database.exportTo(backup));
        }
        QVERIFY(!QFileInfo::exists(backup + QStringLiteral(".partial")));
        QVERIFY(!QFileInfo::exists(backup + QStringLiteral("-wal")));

        MemoryDatabase restored(target);
        QCOMPARE(restored.open(now), MemoryDatabase::Opened::Fresh);
        int added = 0;
        QCOMPARE(restored.importFrom(backup, &added), Memory::ImportOutcome::Merged);
        QCOMPARE(added, 60);
        MemoryDatabase original(source);
        QCOMPARE(original.open(now), MemoryDatabase::Opened::Existing);
        QCOMPARE(restored.loadStates().keys().size(), 5);
        const auto theirs = original.loadStates();
        const auto ours = restored.loadStates();
        for (auto it = theirs.cbegin(); it != theirs.cend(); ++it)
            QVERIFY2(ours.value(it.key()).card == it.value().card, qPrintable(it.key()));
        QCOMPARE(restored.activity(now, 30).perDay, original.activity(now, 30).perDay);

        const QByteArray before = fingerprint(target);
        QCOMPARE(restored.importFrom(backup, &added), Memory::ImportOutcome::NothingNew);
        QCOMPARE(added, 0);
        QCOMPARE(fingerprint(target), before);

        // The files refused.
        const QString broken = dir.filePath(QStringLiteral("broken.sqlite"));
        QFile::copy(backup, broken);
        {
            QFile f(broken);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(4096);
            f.write(QByteArray(8192, '\x5A'));
        }
        const QString text = dir.filePath(QStringLiteral("notes.sqlite"));
        {
            QFile f(text);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("shopping: milk, bread\n").repeated(300));
        }
        const QString newer = dir.filePath(QStringLiteral("newer.sqlite"));
        const QString foreign = dir.filePath(QStringLiteral("foreign.sqlite"));
        QFile::copy(backup, newer);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("edit"));
            db.setDatabaseName(newer);
            QVERIFY(db.open());
            QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 42"));
            db.close();
            db.setDatabaseName(foreign);
            QVERIFY(db.open());
            QSqlQuery(db).exec(
                QStringLiteral("CREATE TABLE events(id INTEGER PRIMARY KEY, title TEXT, at INTEGER)"));
            QSqlQuery(db).exec(QStringLiteral("INSERT INTO events(title, at) VALUES ('dentist', 1)"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("edit"));
        const QList<std::pair<QString, Memory::ImportOutcome>> refused = {
            {broken, Memory::ImportOutcome::Broken},
            {text, Memory::ImportOutcome::Broken},
            {newer, Memory::ImportOutcome::TooNew},
            {foreign, Memory::ImportOutcome::Foreign},
            {dir.filePath(QStringLiteral("missing.sqlite")), Memory::ImportOutcome::Broken},
        };
        for (const auto &[file, outcome] : refused) {
            QCOMPARE(restored.importFrom(file, &added), outcome);
            QCOMPARE(fingerprint(target), before);
        }
    }

    // The chart in a window: each bar as tall as its day's share, read out with its date and
    // answers in both languages, reached by Tab and walked with the arrows.
    void theChartInAWindow() {
        const qint64 now = QDateTime(QDate(2026, 6, 10), QTime(18, 0)).toMSecsSinceEpoch();
        LearningMemory::setClock([now] { return now; });
        ServicesFixture::Options options;
        options.server = ServicesFixture::Server::None;
        options.memory = true;
        AppFixture env(options);
        env.config->setIsFirstRun(false);
        // 8 answers today, 4 yesterday, 2 the day before.
        for (int back : {0, 1, 2}) {
            LearningMemory::setClock([now, back] { return now - back * DayMs; });
            for (int i = 0; i < (8 >> back); ++i)
                env.memory->recordAnswer(QStringLiteral("cat"), Memory::Kind::Word,
                                         Memory::Exercise::TrueFalse, true, Fsrs::Rating::Good, 500);
        }
        LearningMemory::setClock([now] { return now; });
        QTRY_COMPARE(env.memory->state(QStringLiteral("cat")).value_or(Memory::WordState()).card.reps, 14);

        QVERIFY(env.start(RouteName::NotFound));
        env.window()->resize(600, 800);
        env.nav->toNamed(RouteName::Progress, QVariantList{});
        QTRY_VERIFY(AppFixture::screenItem(QStringLiteral("progressBarFill_29")));
        auto fill = [](int index) {
            return AppFixture::screenItem(QStringLiteral("progressBarFill_%1").arg(index));
        };
        QTRY_VERIFY(fill(29)->height() > 0);
        const qreal full = fill(29)->parentItem()->height();
        QCOMPARE(fill(29)->height(), full);
        QCOMPARE(fill(28)->height(), qRound(full / 2));
        QCOMPARE(fill(27)->height(), qRound(full / 4));
        QCOMPARE(fill(26)->height(), 0.0);

        // Drawn so: down the middle of today's bar the bar's colour fills its height (once the
        // page has slid into place).
        QTRY_VERIFY(fill(29)->mapToScene(QPointF(fill(29)->width(), 0)).x() <= env.window()->width());
        QTest::qWait(300);
        const QImage image = env.window()->grabWindow();
        auto painted = [&image, &env](QQuickItem *item) {
            const QPointF centre = item->mapToScene(QPointF(item->width() / 2, 0));
            int rows = 0;
            for (int y = 0; y < image.height(); ++y) {
                const QColor c = image.pixelColor(int(centre.x() * image.devicePixelRatio()), y);
                rows += qAbs(c.red() - 0x8E) < 8 && qAbs(c.green() - 0x24) < 8 && qAbs(c.blue() - 0xAA) < 8;
            }
            return rows / image.devicePixelRatio();
        };
        QVERIFY(qAbs(painted(fill(29)) - full) <= 2);
        QVERIFY(qAbs(painted(fill(28)) - full / 2) <= 2);
        QCOMPARE(painted(fill(26)), 0.0);

        // Read out, in English and in Russian (a redraw builds the bars anew: they are found again).
        auto bar = [](int index) {
            return AppFixture::screenItem(QStringLiteral("progressBar_%1").arg(index));
        };
        auto spoken = [](QQuickItem *item) {
            QAccessibleInterface *face = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
            return face ? face->text(QAccessible::Name) : QString();
        };
        QCOMPARE(spoken(bar(29)), QStringLiteral("10 June: 8 answers"));
        // As the language dialog does it: the setting, then every screen redrawn.
        env.config->setLangUi(QStringLiteral("ru_RU"));
        env.nav->forceAppUpdate();
        QTRY_COMPARE(spoken(bar(29)), QStringLiteral("10 июня: ответов 8"));
        env.config->setLangUi(QStringLiteral("en_US"));
        env.nav->forceAppUpdate();
        QTRY_COMPARE(spoken(bar(29)), QStringLiteral("10 June: 8 answers"));

        // Tab reaches today's bar; Left goes to yesterday's.
        for (int i = 0; i < 20 && !bar(29)->hasActiveFocus(); ++i)
            QTest::keyClick(env.window(), Qt::Key_Tab);
        QVERIFY(bar(29)->hasActiveFocus());
        QTest::keyClick(env.window(), Qt::Key_Left);
        QVERIFY(bar(28)->hasActiveFocus());
        QCOMPARE(spoken(bar(28)), QStringLiteral("9 June: 4 answers"));

        // The backup button opens its file dialog, which Escape closes, and which is gone then
        // (with the folder model's thread behind it).
        QQuickItem *page = env.nav->currentItem();
        auto dialog = [page] { return page->findChild<QObject *>(QStringLiteral("progressExportDialog")); };
        AppFixture::click(AppFixture::screenItem(QStringLiteral("progressExport")));
        QObject *loader = page->findChild<QObject *>(QStringLiteral("progressExportLoader"));
        QVERIFY(loader);
        QTRY_VERIFY2(
            dialog() && dialog()->property("visible").toBool(),
            qPrintable(QStringLiteral("active %1 status %2 item %3 enabled %4")
                           .arg(loader->property("active").toBool())
                           .arg(loader->property("status").toInt())
                           .arg(quintptr(loader->property("item").value<QObject *>()))
                           .arg(AppFixture::screenItem(QStringLiteral("progressExport"))->isEnabled())));
        QTest::keyClick(env.window(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog());
        QCOMPARE(env.nav->currentRoute(), RouteName::Progress);
    }
};

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
