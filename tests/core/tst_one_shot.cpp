#include "core/ext/one_shot.h"

#include <QTest>

#include <memory>

namespace {
// What a waiting coroutine did: how often it came back, whether its owner was still there then,
// and whether its frame is gone (the marker in the frame is destroyed with it).
struct Trace {
    int resumed = 0;
    bool ownerAlive = false;
    bool frameGone = false;
};

struct FrameMarker {
    Trace *trace;
    ~FrameMarker() { trace->frameGone = true; }
};

QCoro::Task<> waitOn(QPointer<QObject> owner, OneShot *shot, Trace *trace) {
    FrameMarker marker{trace};
    co_await *shot;
    ++trace->resumed;
    trace->ownerAlive = !owner.isNull();
}

QCoro::Task<> sleepOn(QPointer<QObject> owner, std::chrono::milliseconds span, Trace *trace) {
    FrameMarker marker{trace};
    auto sleeping = sleepWithin(owner, span);
    co_await std::move(sleeping);
    ++trace->resumed;
    trace->ownerAlive = !owner.isNull();
}
} // namespace

class TestOneShot : public QObject {
    Q_OBJECT
private slots:
    // How a wait on a shot owned by some object ends. "events" runs the event loop before the
    // owner goes (or instead of that, when the owner stays); a wait that has not ended by then
    // must end, once and at once, when the owner is destroyed, even with no event loop after.
    void waitEndsOnceWithItsEventOrItsOwner_data() {
        QTest::addColumn<bool>("fireFirst");
        QTest::addColumn<bool>("runEvents");
        QTest::addColumn<bool>("destroyOwner");
        QTest::addColumn<bool>("resumedBeforeOwnerGoes");
        QTest::addColumn<bool>("ownerAliveOnResume");

        QTest::newRow("fired, delivered, owner stays") << true << true << false << true << true;
        QTest::newRow("fired, delivered, then the owner goes") << true << true << true << true << true;
        QTest::newRow("fired, owner gone before delivery") << true << false << true << false << false;
        QTest::newRow("never fired, owner gone") << false << false << true << false << false;
        QTest::newRow("never fired, events run, owner gone") << false << true << true << false << false;
    }
    void waitEndsOnceWithItsEventOrItsOwner() {
        QFETCH(bool, fireFirst);
        QFETCH(bool, runEvents);
        QFETCH(bool, destroyOwner);
        QFETCH(bool, resumedBeforeOwnerGoes);
        QFETCH(bool, ownerAliveOnResume);

        auto owner = std::make_unique<QObject>();
        auto *shot = new OneShot(owner.get());
        Trace trace;
        waitOn(owner.get(), shot, &trace);
        QCOMPARE(trace.resumed, 0);
        if (fireFirst) {
            shot->fire();
            shot->fire();
            // The coroutine never runs inside the code that fired the shot.
            QCOMPARE(trace.resumed, 0);
        }
        if (runEvents)
            QCoreApplication::processEvents();
        QCOMPARE(trace.resumed, resumedBeforeOwnerGoes ? 1 : 0);
        if (destroyOwner) {
            owner.reset();
            QCOMPARE(trace.resumed, 1);
            QVERIFY(trace.frameGone);
        }
        QCoreApplication::processEvents();
        QCOMPARE(trace.resumed, 1);
        QCOMPARE(trace.ownerAlive, ownerAliveOnResume);
        QVERIFY(trace.frameGone);
    }

    void firedShotIsNotAwaited() {
        OneShot shot;
        shot.fire();
        Trace trace;
        waitOn(nullptr, &shot, &trace);
        QCOMPARE(trace.resumed, 1);
        QVERIFY(trace.frameGone);
    }

    void sleepEndsWithItsSpanOrItsOwner() {
        auto owner = std::make_unique<QObject>();
        Trace slept;
        sleepOn(owner.get(), std::chrono::milliseconds(20), &slept);
        QCOMPARE(slept.resumed, 0);
        QTRY_COMPARE(slept.resumed, 1);
        QVERIFY(slept.ownerAlive);
        QVERIFY(slept.frameGone);
        // The sleep's own timer and shot are cleared once it is over.
        QTRY_VERIFY(owner->children().isEmpty());

        Trace cut;
        sleepOn(owner.get(), std::chrono::hours(1), &cut);
        owner.reset();
        QCOMPARE(cut.resumed, 1);
        QVERIFY(!cut.ownerAlive);
        QVERIFY(cut.frameGone);

        Trace ownerless;
        sleepOn(nullptr, std::chrono::hours(1), &ownerless);
        QCOMPARE(ownerless.resumed, 1);
    }
};

QTEST_GUILESS_MAIN(TestOneShot)
#include "tst_one_shot.moc"
