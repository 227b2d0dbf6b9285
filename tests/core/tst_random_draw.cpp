/*
 * Checks RandomDraw in two ways: by counting many real draws against tolerances, and by feeding it
 * fixed answers through a replaceable source. That source is shared static state, so it is put
 * back after each test.
 */
#include "core/ext/random_draw.h"

#include <QMap>
#include <QTest>

class TestRandomDraw : public QObject {
    Q_OBJECT

private slots:
    // Runs after a failed test too, so no source is left that refers to a local list already gone.
    void cleanup() { RandomDraw::setSource({}); }

    void otherThanNeverGivesTheLastAndReachesTheRest_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("last");
        QTest::addColumn<QList<int>>("reachable");
        QTest::newRow("first excluded") << 4 << 0 << QList<int>{1, 2, 3};
        QTest::newRow("last excluded") << 4 << 3 << QList<int>{0, 1, 2};
        QTest::newRow("two alternate") << 2 << 1 << QList<int>{0};
        QTest::newRow("nothing drawn before") << 3 << -1 << QList<int>{0, 1, 2};
        // A last index outside 0 to n-1 excludes nothing.
        QTest::newRow("a previous index past the end") << 3 << 7 << QList<int>{0, 1, 2};
        QTest::newRow("one word is drawn again") << 1 << 0 << QList<int>{0};
        QTest::newRow("no words") << 0 << -1 << QList<int>{0};
    }
    void otherThanNeverGivesTheLastAndReachesTheRest() {
        QFETCH(int, n);
        QFETCH(int, last);
        QFETCH(QList<int>, reachable);
        QMap<int, int> seen;
        for (int draw = 0; draw < 3000; ++draw)
            ++seen[RandomDraw::otherThan(n, last)];
        // Keys come sorted, so this also proves that no other index was drawn.
        QCOMPARE(seen.keys(), reachable);
        // With three reachable values each is expected 1000 times and must come more than 800
        // times.
        for (int count : seen)
            QVERIFY2(count > 3000 / reachable.size() * 0.8, "not uniform");
    }

    // Every order of three equally often: a swap range one short or one long skews the orders.
    void shuffleGivesEveryOrderAlike() {
        QMap<QList<int>, int> orders;
        const int draws = 12000;
        for (int draw = 0; draw < draws; ++draw) {
            QList<int> list{1, 2, 3};
            RandomDraw::shuffle(list);
            ++orders[list];
        }
        QCOMPARE(orders.size(), 6);
        // Each order is expected 2000 times and must stay between 1700 and 2300.
        for (int count : orders)
            QVERIFY2(count > draws / 6 * 0.85 && count < draws / 6 * 1.15,
                     qPrintable(QString::number(count)));
    }

    void aSourceFixesTheDrawsWithinRange() {
        // One answer is used per draw: 5 is cut to 2, -2 is raised to 0.
        QList<int> answers{5, -2, 1};
        RandomDraw::setSource([&answers](int) { return answers.takeFirst(); });
        QCOMPARE(RandomDraw::below(3), 2); // held to the range
        QCOMPARE(RandomDraw::below(3), 0);
        QCOMPARE(RandomDraw::otherThan(3, 1), 2); // 1 of the two others, past the excluded one
        RandomDraw::setSource({});
        QVERIFY(RandomDraw::below(10) < 10);
    }
};

QTEST_GUILESS_MAIN(TestRandomDraw)
#include "tst_random_draw.moc"
