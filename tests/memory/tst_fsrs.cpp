/*
 * Replays answer histories through Fsrs::next, feeding each returned card into the next call, and
 * checks the due time, state and memory figures that come out. A table of short histories pins
 * single rules, and separate tests cover rounding and recall. A last test sends 1500 generated
 * histories to a Node script and compares both schedulers review by review; it is skipped where
 * Node or the package is absent. The tests share only the constants and the Answer type, whose
 * time field is a gap in the table but an absolute time in the generated histories.
 */
#include "core/memory/fsrs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtTest/QtTest>

using Fsrs::Rating;
using Fsrs::State;

namespace {
constexpr qint64 MinuteMs = 60'000;
// The 64-bit type matters: 400 * DayMs is 34,560,000,000, which does not fit in 32 bits.
constexpr qint64 DayMs = 1440 * MinuteMs;
// A Monday morning, UTC.
const qint64 Start = QDateTime(QDate(2026, 1, 5), QTime(9, 0), Qt::UTC).toMSecsSinceEpoch();

// In the table below afterMs counts from the previous answer, or from Start for the first one.
struct Answer {
    qint64 afterMs;
    Rating rating;
};
using History = QList<Answer>;
} // namespace
// QtTest keeps table cells as meta-type values, so the column types have to be declared before
// addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(History)
Q_DECLARE_METATYPE(Fsrs::State)

class TestFsrs : public QObject {
    Q_OBJECT

private slots:
    // Each history's last review: how long until the word is due, its state and its lapses.
    // The first rows were worked out by hand from the formulas (a new word answered Good comes
    // back after the second learning step, 10 minutes; Good again graduates it to round(S) days
    // with S still 2.3065, so 2 days); the later ones are the reference scheduler's figures.
    void schedulesEachAnswer_data() {
        // Each row must stream its cells in this order and with exactly these types, which is why
        // the minutes are written qint64(10) and not 10.
        QTest::addColumn<History>("history");
        QTest::addColumn<qint64>("dueAfterMinutes");
        QTest::addColumn<State>("state");
        QTest::addColumn<int>("lapses");
        QTest::addColumn<double>("stability");

        const auto good = Rating::Good, again = Rating::Again, hard = Rating::Hard;
        QTest::newRow("new, Good: the second learning step")
            << History{{0, good}} << qint64(10) << State::Learning << 0 << 2.3065;
        QTest::newRow("new, Again: the first learning step")
            << History{{0, again}} << qint64(1) << State::Learning << 0 << 0.212;
        // The steps are 1 and 10 minutes, so halfway is 5.5, which becomes 6 whole minutes.
        QTest::newRow("new, Hard: halfway between the steps")
            << History{{0, hard}} << qint64(6) << State::Learning << 0 << 1.2931;
        QTest::newRow("Good, Good: graduates to two days")
            << History{{0, good}, {10 * MinuteMs, good}} << qint64(2 * 1440) << State::Review << 0 << 2.3065;
        QTest::newRow("Good, Good, Good on the day")
            << History{{0, good}, {10 * MinuteMs, good}, {2 * DayMs, good}} << qint64(11 * 1440) << State::Review
            << 0 << 10.971;
        // In review the interval is the stability rounded to days: 10.971 gives 11 in the row
        // above, 46.3169 gives 46 here.
        QTest::newRow("four times Good on the day")
            << History{{0, good}, {10 * MinuteMs, good}, {2 * DayMs, good}, {11 * DayMs, good}}
            << qint64(46 * 1440) << State::Review << 0 << 46.3169;
        // Recalling the word after 30 days instead of 2 raises the stability to 37.4479 rather
        // than 10.971.
        QTest::newRow("Good a month late: longer than on the day")
            << History{{0, good}, {10 * MinuteMs, good}, {30 * DayMs, good}} << qint64(37 * 1440) << State::Review
            << 0 << 37.4479;
        // Again counts as a lapse only for a word already in review; the new word answered Again
        // above keeps 0 lapses.
        QTest::newRow("a lapse: relearning after 10 minutes")
            << History{{0, good}, {10 * MinuteMs, good}, {2 * DayMs, again}} << qint64(10) << State::Relearning
            << 1 << 0.6077;
        // Hard waits one and a half times the single 10-minute step and adds no second lapse.
        QTest::newRow("a lapse, then Hard: 15 minutes")
            << History{{0, good}, {10 * MinuteMs, good}, {2 * DayMs, again}, {10 * MinuteMs, hard}} << qint64(15)
            << State::Relearning << 1 << 0.3835;
        QTest::newRow("a lapse, then Good: back to one day")
            << History{{0, good}, {10 * MinuteMs, good}, {2 * DayMs, again}, {10 * MinuteMs, good}}
            << qint64(1440) << State::Review << 1 << 0.6598;
        // A stability of 0.2467 would round to 0 days, so the minimum of one day decides. The
        // previous row gets its day by rounding 0.6598.
        QTest::newRow("Again, then Good: one day at least")
            << History{{0, again}, {MinuteMs, good}} << qint64(1440) << State::Review << 0 << 0.2467;
    }
    void schedulesEachAnswer() {
        QFETCH(History, history);
        QFETCH(qint64, dueAfterMinutes);
        QFETCH(State, state);
        QFETCH(int, lapses);
        QFETCH(double, stability);

        // A default card is a word never answered. Each step needs the card from the one before,
        // since it carries state, stability and the last review time.
        Fsrs::Card card;
        qint64 now = Start;
        for (const Answer &answer : history) {
            now += answer.afterMs;
            card = Fsrs::next(card, now, answer.rating);
        }
        // The division drops any remainder below a minute; the comparison with the reference
        // scheduler further down is the one that is exact to the millisecond.
        QCOMPARE((card.dueMs - now) / MinuteMs, dueAfterMinutes);
        QCOMPARE(int(card.state), int(state));
        QCOMPARE(card.lapses, lapses);
        // Every answer counts as a repetition, Again included.
        QCOMPARE(card.reps, history.size());
        QCOMPARE(card.lastReviewMs, now);
        // The table gives at most four decimals, so half a unit of the fourth is the allowed
        // difference.
        QVERIFY2(qAbs(card.stability - stability) < 5e-5, qPrintable(QString::number(card.stability, 'f', 8)));
    }

    // The reference rounds to eight decimals on the exact binary value, halves away from zero.
    void roundsLikeTheReference_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        // 1/512 is exact in binary, so the ninth decimal is a true 5 and the eighth goes up from 2
        // to 3.
        QTest::newRow("an exact half (1/512)") << 0.001953125 << 0.00195313;
        QTest::newRow("a half that is really below") << 1.000000005 << 1.00000000;
        QTest::newRow("nines carry into the units") << 9.999999996 << 10.0;
        QTest::newRow("negative, half away from zero") << -0.001953125 << -0.00195313;
        QTest::newRow("already short") << 2.3065 << 2.3065;
    }
    void roundsLikeTheReference() {
        QFETCH(double, value);
        QFETCH(double, rounded);
        // QCOMPARE on doubles tolerates about one part in 10^12, so a wrong eighth decimal still
        // fails.
        QCOMPARE(Fsrs::toFixed8(value), rounded);
    }

    // Recall falls as time passes and is lower for a word just missed than for one just known.
    void recallOrdersWeakWordsFirst() {
        const Fsrs::Card fresh;
        // A card without any review has no memory to fade, so its recall is 0 and it ranks as
        // weakest.
        QCOMPARE(Fsrs::recall(fresh, Start), 0.0);
        const Fsrs::Card missed = Fsrs::next(fresh, Start, Rating::Again);
        const Fsrs::Card known = Fsrs::next(fresh, Start, Rating::Good);
        const qint64 later = Start + 30 * MinuteMs;
        QVERIFY(Fsrs::recall(missed, later) < Fsrs::recall(known, later));
        QVERIFY(Fsrs::recall(known, later + DayMs) < Fsrs::recall(known, later));
        // With no time elapsed the result is exactly 1, so plain equality holds here.
        QVERIFY(Fsrs::recall(known, Start) == 1.0);
    }

    // Random answer histories replayed through this scheduler and through the reference one
    // (ts-fsrs, the version tools/fsrs-reference pins) give the same due times to the millisecond.
    void matchesTheReferenceScheduler() {
        const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
        if (node.isEmpty())
            QSKIP("node is not installed (scripts/install-deps installs it)");
        const QString folder = QStringLiteral(WORDLANE_SOURCE_DIR "/tools/fsrs-reference");
        if (!QFileInfo::exists(folder + QStringLiteral("/node_modules/ts-fsrs/package.json")))
            QSKIP("the reference scheduler is not installed (scripts/install-deps installs it with npm)");

        // The fixed seed yields the same histories on each run, so a reported history and review
        // number can be found again.
        QRandomGenerator random(20261217);
        QList<History> histories;
        QJsonArray input;
        for (int h = 0; h < 1500; ++h) {
            History history;
            QJsonArray encoded;
            qint64 now = Start + random.bounded(3650) * DayMs + random.bounded(DayMs);
            const int length = 1 + random.bounded(30);
            for (int i = 0; i < length; ++i) {
                // Gaps as a learner makes them: within the minute, within the hour, days, months.
                const int kind = random.bounded(4);
                const qint64 gap = kind == 0   ? random.bounded(MinuteMs)
                                   : kind == 1 ? random.bounded(60 * MinuteMs)
                                   : kind == 2 ? random.bounded(20 * DayMs)
                                               : random.bounded(400 * DayMs);
                // The first answer falls on the start time itself; its gap is drawn all the same
                // but not used.
                now += i == 0 ? 0 : gap;
                const auto rating = static_cast<Rating>(1 + random.bounded(4));
                history.append({now, rating});
                // JSON numbers are doubles, which hold whole milliseconds exactly up to 2^53, far
                // beyond these dates.
                encoded.append(QJsonArray{double(now), int(rating)});
            }
            histories.append(history);
            input.append(encoded);
        }

        QProcess reference;
        reference.setWorkingDirectory(folder);
        reference.start(node, {QStringLiteral("replay.cjs")});
        QVERIFY(reference.waitForStarted());
        reference.write(QJsonDocument(QJsonObject{{QStringLiteral("histories"), input}}).toJson(QJsonDocument::Compact));
        // Closing the channel gives the script its end of input; a reader that waits for the end
        // would otherwise hang until the timeout.
        reference.closeWriteChannel();
        QVERIFY(reference.waitForFinished(120'000));
        QCOMPARE(reference.exitCode(), 0);
        const QJsonArray expected = QJsonDocument::fromJson(reference.readAllStandardOutput()).array();
        // Histories are matched by position only, so the counts must agree before the loop indexes
        // into the answer.
        QCOMPARE(expected.size(), histories.size());

        double largestStability = 0, largestDifficulty = 0;
        int reviews = 0;
        for (int h = 0; h < histories.size(); ++h) {
            Fsrs::Card card;
            const QJsonArray cards = expected.at(h).toArray();
            for (int i = 0; i < histories[h].size(); ++i) {
                // In a history the times are absolute: afterMs holds the review time here.
                card = Fsrs::next(card, histories[h][i].afterMs, histories[h][i].rating);
                // One review comes back as an array: due time, stability, difficulty, state,
                // learning step.
                const QJsonArray theirs = cards.at(i).toArray();
                const QString where = QStringLiteral("history %1, review %2").arg(h).arg(i);
                QVERIFY2(card.dueMs == qint64(theirs.at(0).toDouble()), qPrintable(where));
                QVERIFY2(int(card.state) == theirs.at(3).toInt(), qPrintable(where));
                QVERIFY2(card.learningSteps == theirs.at(4).toInt(), qPrintable(where));
                // Due time, state and step must be identical; for stability and difficulty the
                // test only collects the largest gap and prints it at the end.
                largestStability = std::max(largestStability, qAbs(card.stability - theirs.at(1).toDouble()));
                largestDifficulty = std::max(largestDifficulty, qAbs(card.difficulty - theirs.at(2).toDouble()));
                ++reviews;
            }
        }
        qInfo("%d reviews in %d histories: the same due times; largest difference in stability %.3g, in difficulty %.3g",
              reviews, int(histories.size()), largestStability, largestDifficulty);
    }
};

QTEST_GUILESS_MAIN(TestFsrs)
#include "tst_fsrs.moc"
