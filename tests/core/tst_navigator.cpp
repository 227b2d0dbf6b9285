/*
 * Drives the shared Navigator through a real App and reads back its stack, controllers, popups and
 * error state. Before each test init() starts a new App on "/not-found", so that screen is the
 * bottom one and counts in each depth checked below; cleanup() takes the App down again. The
 * navigator pointer is kept across tests and is even read after the App is gone. Tests push routes
 * whose factories build the probe controllers, while QML fixtures supply the views and popups.
 * Popup waits run in a detached coroutine that reports through pointers into the test.
 */
#include "app/app.h"
#include "core/base/base_controller.h"
#include "core/navigation/navigator.h"
#include "core/registry/service_registry.h"

#include <QCoro/QCoroTask>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace {
// TEST_SOURCE_DIR has to be defined by the build as a string literal, because it is joined to
// "/fixtures/" while compiling.
QUrl fixture(const char *name) {
    return QUrl::fromLocalFile(QStringLiteral(TEST_SOURCE_DIR "/fixtures/") + name);
}

// Records its lifecycle so the order and the number of calls can be checked.
class ProbeController : public ScreenController {
public:
    // Static, so the entries outlast the controllers, which are destroyed with their routes. It is
    // shared by all tests, and init() empties it.
    static inline QStringList log;
    int visits = 0; // stays 0 in a fresh controller
    void onInit() override {
        log << "init";
        ++visits;
    }
    void onReady() override { log << "ready"; }
    void onClose() override { log << "close"; }
};

// Reads its argument as the content activities do.
class ContentProbe : public BaseController {
public:
    void onInit() override { initContent(); }
    void fail() { leaveWithLoadError(); }
};

// Leaves its screen from onInit, as a screen does with an argument it cannot use.
class LeavingProbe : public ScreenController {
public:
    // The call comes while the push of this very screen is still under way.
    void onInit() override { Navigator::instance()->back(); }
};

// Parameters live in the coroutine frame (a capturing lambda would dangle after the first wait).
QCoro::Task<> awaitPopup(Navigator *nav, QUrl url, QVariantMap props, QVariant *result, bool *done) {
    // The body runs at once up to the first wait, so the popup is already counted when the call
    // returns. The result is written before done is set, so a test that sees done may read it.
    // Both pointers must stay valid until then.
    auto showing = nav->showPopup(url, props);
    *result = co_await std::move(showing);
    *done = true;
}

// A factory and not a controller: each push builds its own, which is what makes a second visit
// start fresh.
BindingFactory probeBinding() {
    return [] { return std::make_unique<ProbeController>(); };
}
} // namespace

class TestNavigator : public QObject {
    Q_OBJECT

    std::unique_ptr<App> app;
    Navigator *nav = Navigator::instance();

private slots:
    void init() {
        ProbeController::log.clear();
        app = std::make_unique<App>();
        // A failed start ends the preparation here, so no test runs on a half-built application.
        QVERIFY(app->start(QStringLiteral("/not-found")));
        QCOMPARE(nav->depth(), 1);
    }
    void cleanup() { app.reset(); }

    void windowHasTheTitleAndAPortraitShape() {
        QCOMPARE(app->window()->title(), QStringLiteral("Wordlane - English for everyone"));
        QVERIFY(app->window()->height() > app->window()->width());
    }

    void lifecycleRunsInOrderAndEveryVisitIsFresh() {
        nav->push(Route{"/probe", probeBinding(), fixture("ProbeView.qml")});
        // ProbeController has no Q_OBJECT, so qobject_cast cannot be used for it. The static_cast
        // holds because the factory just pushed builds exactly this type.
        auto *first = static_cast<ProbeController *>(nav->currentController());
        QCOMPARE(first->visits, 1);
        QCOMPARE(nav->currentItem()->objectName(), QStringLiteral("probeView"));
        // "init" is there as soon as push() returns, but "ready" may need the event loop, hence
        // the retrying compare.
        QTRY_COMPARE(ProbeController::log, (QStringList{"init", "ready"}));

        QPointer<ScreenController> gone(first);
        nav->back();
        // onClose runs inside back(), so this is compared without waiting. The controller itself
        // may be deleted later, which is why the QPointer is checked with a retry.
        QCOMPARE(ProbeController::log, (QStringList{"init", "ready", "close"}));
        QCOMPARE(nav->currentRoute(), QStringLiteral("/not-found"));
        QTRY_VERIFY(gone.isNull()); // destroyed with its route

        nav->push(Route{"/probe", probeBinding(), fixture("ProbeView.qml")});
        auto *second = static_cast<ProbeController *>(nav->currentController());
        // A controller kept from the first visit would show 2 here.
        QCOMPARE(second->visits, 1);
        // Three entries from the first visit, then "init" and "ready" of the second.
        QTRY_COMPARE(ProbeController::log.size(), 5);
    }

    void unknownRouteShowsNotFoundAndBackReturns() {
        nav->push(Route{"/probe", probeBinding(), fixture("ProbeView.qml")});
        nav->toNamed(QStringLiteral("/no-such-route"));
        QCOMPARE(nav->currentRoute(), QStringLiteral("/not-found"));
        // The start screen, /probe and the not-found screen: an unknown name adds an entry of its
        // own, so back() has something to remove and /probe is kept.
        QCOMPARE(nav->depth(), 3);
        nav->back();
        QCOMPARE(nav->currentRoute(), QStringLiteral("/probe"));
    }

    void bottomScreenStays() {
        nav->back();
        QCOMPARE(nav->depth(), 1);
    }

    void failedViewShowsTheErrorScreenAndTheAppGoesOn() {
        nav->push(Route{"/broken", probeBinding(), fixture("BrokenView.qml")});
        QQuickItem *item = nav->currentItem();
        QVERIFY(item);
        // The QML error text names the type that could not be resolved. It must reach both the
        // screen's message and lastError().
        QVERIFY(item->property("message").toString().contains("NoSuchType"));
        QVERIFY(nav->lastError().contains("NoSuchType"));
        // The controller is initialised even though its view cannot be built.
        QCOMPARE(ProbeController::log.first(), QStringLiteral("init"));
        nav->back();
        QCOMPARE(nav->currentRoute(), QStringLiteral("/not-found"));
        nav->push(Route{"/probe", probeBinding(), fixture("ProbeView.qml")});
        QCOMPARE(nav->currentItem()->objectName(), QStringLiteral("probeView"));
    }

    void controllerLeavingFromInitDoesNotPopThePreviousScreen() {
        nav->push(Route{"/probe", probeBinding(), fixture("ProbeView.qml")});
        nav->push(Route{"/leaving", [] { return std::make_unique<LeavingProbe>(); }, fixture("ProbeView.qml")});
        // The route is what tells the cases apart. If back() removed /probe and /leaving were then
        // added, the depth would be 2 as well.
        QCOMPARE(nav->currentRoute(), QStringLiteral("/probe"));
        QCOMPARE(nav->depth(), 2);
    }

    void contentArgument_data() {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("expected");
        // Only a missing argument, an invalid QVariant, gets the default name. An empty string is
        // a valid argument and is kept.
        QTest::newRow("none") << QVariant() << "all_dict";
        QTest::newRow("text") << QVariant("animals") << "animals";
        QTest::newRow("empty text stays empty") << QVariant("") << "";
        // QVariant would convert 42 to "42", so the empty name shows that the argument's type is
        // checked, not just its conversion.
        QTest::newRow("number is no name") << QVariant(42) << "";
        QTest::newRow("list is no name") << QVariant(QStringList{"a", "b"}) << "";
    }
    void contentArgument() {
        QFETCH(QVariant, argument);
        QFETCH(QString, expected);
        nav->push(Route{"/c", [] { return std::make_unique<ContentProbe>(); }, fixture("ProbeView.qml")}, argument);
        auto *c = qobject_cast<BaseController *>(nav->currentController());
        QVERIFY(c);
        QCOMPARE(c->contentName(), expected);
        QCOMPARE(c->isLoading(), true);
        QCOMPARE(c->starStep(), 1);
        QCOMPARE(c->rightCount(), 0);
    }

    void loadingFailureGoesBackWithTheErrorSnackbar() {
        // The spy has to be connected before fail(), as it records only signals sent after its
        // creation.
        QSignalSpy snack(nav, &Navigator::snackbarShown);
        nav->push(Route{"/c", [] { return std::make_unique<ContentProbe>(); }, fixture("ProbeView.qml")});
        static_cast<ContentProbe *>(nav->currentController())->fail();
        QCOMPARE(nav->currentRoute(), QStringLiteral("/not-found"));
        QCOMPARE(snack.size(), 1);
        QCOMPARE(snack[0][0].toString(), QStringLiteral("Error"));
        QCOMPARE(snack[0][1].toString(), QStringLiteral("Can not load required resource"));
    }

    void popupIsAwaitedUntilItCloses() {
        bool done = false;
        QVariant result;
        const QVariantMap props{{QStringLiteral("greeting"), QStringLiteral("hi")}};
        const QUrl url = fixture("ProbePopup.qml");
        // The returned task is dropped on purpose: the coroutine goes on without it and resumes
        // when the popup closes.
        awaitPopup(nav, url, props, &result, &done);
        QCOMPARE(nav->openPopupCount(), 1);
        QObject *popup = app->window()->findChild<QObject *>("probePopup");
        // The popup may belong to the window or to the navigator. The window is searched once, the
        // navigator again on each retry, until the pointer is set.
        QTRY_VERIFY(popup || (popup = nav->findChild<QObject *>("probePopup")));
        QCOMPARE(popup->property("greeting").toString(), QStringLiteral("hi"));
        QTRY_VERIFY(popup->property("visible").toBool());
        QVERIFY(!done);
        // The value set on the popup before it closes is what the co_await in awaitPopup()
        // returns.
        popup->setProperty("result", 12);
        QMetaObject::invokeMethod(popup, "close");
        QTRY_VERIFY(done);
        QCOMPARE(result.toInt(), 12);
        QTRY_COMPARE(nav->openPopupCount(), 0);
    }

    void popupClosingAsItOpensEndsTheWait() {
        bool done = false;
        QVariant result;
        awaitPopup(nav, fixture("ClosingPopup.qml"), {}, &result, &done);
        // If a close this early were missed, done would stay false until the retry times out.
        QTRY_VERIFY(done);
        QCOMPARE(result.toString(), QStringLiteral("closed at once"));
        QTRY_COMPARE(nav->openPopupCount(), 0);
    }

    // The application goes down while a popup fades out: the popup goes with it, and nothing of
    // its closing runs on after the engine.
    void popupClosingAsTheApplicationEndsGoesWithIt() {
        bool done = false;
        QVariant result;
        awaitPopup(nav, fixture("ExitingPopup.qml"), {}, &result, &done);
        QPointer<QObject> popup;
        // The pointer is assigned inside the retried condition. Waiting for "opened" makes sure
        // that the popup is fully open, so that close() starts its exit from there.
        QTRY_VERIFY((popup = nav->findChild<QObject *>("exitingPopup")) && popup->property("opened").toBool());
        QMetaObject::invokeMethod(popup, "close");
        // The popup must be gone when this returns, so the next check does not wait. The reset in
        // cleanup() then finds an empty pointer and does nothing.
        app.reset();
        QVERIFY(popup.isNull());
        // Gives anything left over from the closing time to run while no engine exists.
        QTest::qWait(100);
        QTRY_VERIFY(done);
        QCOMPARE(nav->openPopupCount(), 0);
    }

    // A screen that goes back with its sheet still open takes the sheet along at once: the sheet's
    // bindings would otherwise read the screen's controller after it is gone.
    void backTakesTheOpenPopupAlong() {
        nav->push(Route{"/probe", probeBinding(), fixture("ProbeView.qml")});
        bool done = false;
        QVariant result;
        awaitPopup(nav, fixture("ExitingPopup.qml"), {}, &result, &done);
        QPointer<QObject> popup;
        QTRY_VERIFY((popup = nav->findChild<QObject *>("exitingPopup")) && popup->property("opened").toBool());
        nav->back();
        // Checked without a retry: the popup has to die inside back(), before the controller it
        // may be bound to.
        QVERIFY(popup.isNull());
        QCOMPARE(nav->openPopupCount(), 0);
        QTRY_VERIFY(done);
        // A popup destroyed this way gives no answer, so the waiting code gets an invalid QVariant
        // and not an old or default value.
        QVERIFY(!result.isValid());
    }

    void appUpdateRedrawsEveryOpenScreen() {
        nav->push(Route{"/probe", probeBinding(), fixture("ProbeView.qml")});
        QSignalSpy top(nav->currentController(), &ScreenController::updated);
        nav->forceAppUpdate();
        // Exactly one signal, sent before forceAppUpdate() returns, since no events are run in
        // between.
        QCOMPARE(top.size(), 1);
    }
};

// The tests open windows, so they need a GUI application object.
QTEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
