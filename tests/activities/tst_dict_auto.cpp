/*
 * Plays cards through the automatic player against a fake speech engine and checks what is said,
 * in what order and with which pauses; the last tests check the quantity counter alone. init
 * builds a fresh fixture for each test and feeds the engine's speech into events, and open adds
 * the controller's waits to the same list, giving one timeline. The player runs on the event loop,
 * so tests poll with the QTRY macros, pause it with StartPause and compare leading entries, as
 * more may arrive before the pause. To act in the middle of an utterance, a test sets
 * hangUtterances and ends the speech itself by emitting stopped.
 */
#include "app_fixture.h"
#include "core/ext/one_shot.h"
#include "core/navigation/navigator.h"
#include "core/services/config_service.h"
#include "data/models/module_model.h"
#include "fake_speech_engine.h"
#include "modules/activities/dict_auto/dict_auto_controller.h"
#include "modules/activities/dict_auto/quantity_counter.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Gives the navigator a screen beneath the player, so a test can see that the player has left by
// finding the route back at /bottom.
class Bottom : public ScreenController {};

QCoro::Task<bool> noDialog() {
    co_return true;
}
} // namespace

class TestDictAuto : public QObject {
    Q_OBJECT

    std::unique_ptr<ServicesFixture> env;
    Navigator *nav = Navigator::instance();
    QStringList events; // speech and waits in the order they happened

    // The result is null when the current screen is not a DictAutoController, so callers that
    // expect a refusal ignore it. Waits are recorded from the connect onwards; the controller does
    // not exist before openController, so it cannot be connected earlier.
    DictAutoController *open(const QVariant &argument) {
        env->openController("/dict-auto", &DictAutoBinding::dependencies, argument);
        auto *c = qobject_cast<DictAutoController *>(nav->currentController());
        if (c)
            connect(c, &DictAutoController::waited, this,
                    [this](int ms) { events << QString("wait:%1").arg(ms); });
        return c;
    }

private slots:
    void init() {
        ServicesFixture::Options options;
        options.server = ServicesFixture::Server::None;
        env = std::make_unique<ServicesFixture>(options);
        env->writeDocument("dict", "pets", ServicesFixture::dictionary("Pets", {"cat|кошка", "dog|собака"}));
        env->writeDocument("dict", "birds", ServicesFixture::dictionary("Birds", {"owl|сова"}));
        env->writeDocument("dict", "fish", ServicesFixture::dictionary("Fish", {"carp|карп"}));
        // With this set the player starts without asking for parameters;
        // parametersDialogComesBeforeLoading turns it off to get the dialog.
        env->config->setIsAutoRemeber(true);
        env->openController("/bottom", [] { return std::make_unique<Bottom>(); });
        // The signal still reports unscaled durations, so tests expect wait:3000 although the real
        // wait is far shorter. Unscaled, the six pauses awaited in rapidPauseAndResumeLeaveOneLoop
        // would take at least 15 seconds, beyond the five that QTRY_VERIFY allows by default.
        DictAutoController::setTimeScale(0.002);
        // The time scale and the dialog are static and outlive a test, so a dialog installed by an
        // earlier one has to be cleared here.
        DictAutoController::setParamsDialog({});
        events.clear();
        connect(env->engine, &FakeSpeechEngine::spoken, this,
                [this](const QString &t) { events << "speak:" + t; });
    }
    void cleanup() {
        env.reset();
        disconnect(this);
    }

    void defaultsPlayWordSlowWordTranslationPause() {
        auto *c = open("pets");
        QTRY_VERIFY(events.size() >= 10);
        c->StartPause();
        QCOMPARE(events.mid(0, 10),
                 (QStringList{"speak:cat", "speak:cat", "wait:100", "speak:кошка", "wait:3000", "speak:dog",
                              "speak:dog", "wait:100", "speak:собака", "wait:3000"}));
        const QStringList rates = env->engine->calls.filter(QRegularExpression("^rate:"));
        // The first three rates belong to the word, its slow repeat and the translation. The slow
        // rate is a third of the normal one: 0.5 / 3 = 0.166667.
        QCOMPARE(rates.mid(0, 3), (QStringList{"rate:0.5", "rate:0.166667", "rate:0.5"}));
        QCOMPARE(c->title(), QStringLiteral("PETS"));
    }

    void thirdCountAddsASlowWordAfterTheTranslation() {
        env->config->setAutoThirdTime(1);
        auto *c = open("pets");
        QTRY_VERIFY(events.size() >= 6);
        c->StartPause();
        QCOMPARE(events.mid(0, 6), (QStringList{"speak:cat", "speak:cat", "wait:100", "speak:кошка",
                                                "speak:cat", "wait:3000"}));
        // Index 3 is the fourth rate set: word, slow word and translation come first, then the
        // added word, again at the slow rate.
        QCOMPARE(env->engine->calls.filter(QRegularExpression("^rate:")).at(3),
                 QStringLiteral("rate:0.166667"));
    }

    // With nothing to say and a scroll delay of 0, each card still costs one wait of 100 and one
    // of 0, so the 100 is all that paces the loop. Six events therefore cover three cards, enough
    // for both indexes to be shown.
    void silentSettingsTurnCardsEveryHundredMilliseconds() {
        env->config->setAutoFirstTime(0);
        env->config->setAutoSecondtTime(0);
        env->config->setAutoScrollDelay(0);
        auto *c = open("pets");
        QList<int> shown;
        connect(c, &ScreenController::updated, this, [&] { shown << c->currentIndex(); });
        QTRY_VERIFY(events.size() >= 6);
        c->StartPause();
        QCOMPARE(events.mid(0, 4), (QStringList{"wait:100", "wait:0", "wait:100", "wait:0"}));
        QVERIFY(env->engine->calls.filter("speak:").isEmpty());
        QVERIFY(shown.contains(0) && shown.contains(1));
    }

    void lastCardIsFollowedByTheFirst() {
        env->config->setAutoFirstTime(1);
        env->config->setAutoSecondtTime(0);
        auto *c = open("pets");
        // The deck has two cards and each is spoken once at these settings, so the third utterance
        // is the first one after the wrap. Filtering drops the waits between them.
        QTRY_VERIFY(events.filter("speak:").size() >= 3);
        c->StartPause();
        QCOMPARE(events.filter("speak:").mid(0, 3), (QStringList{"speak:cat", "speak:dog", "speak:cat"}));
    }

    // The fish dictionary is listed twice, as a MatchSelect entry and as a developer entry. Carp
    // therefore shows which one was taken: between owl and cat it would come from the MatchSelect
    // entry, at the end from the developer one. The entries with an unknown dictionary or no url
    // add nothing and do not stop the rest from loading.
    void categoryPlaysItsCardDictionariesInOrder_data() {
        QTest::addColumn<bool>("devMode");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("developer mode off") << false << QStringList{"owl", "cat", "dog"};
        QTest::newRow("developer mode on") << true << QStringList{"owl", "cat", "dog", "carp"};
    }
    void categoryPlaysItsCardDictionariesInOrder() {
        QFETCH(bool, devMode);
        QFETCH(QStringList, expected);
        env->config->setIsDevmodeOn(devMode);
        const auto category =
            ModuleCat::fromJson(nlohmann::ordered_json::parse(R"({"name": "Nature", "activities": [
            {"name": "birds", "aType": "ListSwipe", "rUrl": "birds"},
            {"name": "match", "aType": "MatchSelect", "rUrl": "fish"},
            {"name": "pets", "aType": "UNIVERSAL", "rUrl": "pets"},
            {"name": "missing", "aType": "UNIVERSAL", "rUrl": "nowhere"},
            {"name": "no url", "aType": "ListSwipe"},
            {"name": "dev", "aType": "UNIVERSAL", "rUrl": "fish", "fordev": true}]})"));
        QVERIFY(category);
        // The player takes either a dictionary name or a whole category, told apart by the type
        // held in the variant.
        auto *c = open(QVariant::fromValue(*category));
        QTRY_VERIFY(!c->isLoading());
        c->StartPause();
        QStringList names;
        for (const DictItem &item : c->playList())
            names << item.name;
        QCOMPARE(names, expected);
        QCOMPARE(c->title(), QStringLiteral("NATURE"));
    }

    void unusableArgumentLeavesAtOnce_data() {
        QTest::addColumn<QVariant>("argument");
        QTest::newRow("none") << QVariant();
        QTest::newRow("number") << QVariant(3);
        // QVariant converts a list of exactly one string to that string, so this row would play
        // pets if the argument were merely converted instead of checked for its type. The number
        // row is similar, as 3 converts to "3".
        QTest::newRow("list") << QVariant(QStringList{"pets"});
    }
    void unusableArgumentLeavesAtOnce() {
        QFETCH(QVariant, argument);
        open(argument);
        QTRY_COMPARE(nav->currentRoute(), QStringLiteral("/bottom"));
        QVERIFY(events.isEmpty());
    }

    // Pausing changes isPlaying at once but does not cut the current utterance. The card index
    // stays at 0 until play is pressed again, and play then moves on to dog instead of repeating
    // cat.
    void pauseDuringTheTranslationLetsItFinishThenPlayShowsTheNextCard() {
        env->engine->hangUtterances = true;
        auto *c = open("pets");
        QTRY_VERIFY(!c->isLoading());
        // Finish the two English utterances by hand.
        QTRY_COMPARE(env->engine->calls.filter("speak:").size(), 1);
        // A Qt signal is not kept for later listeners, so each stopped is emitted only after the
        // engine's log shows that the utterance it ends has begun.
        emit env->engine->stopped();
        QTRY_COMPARE(env->engine->calls.filter("speak:").size(), 2);
        emit env->engine->stopped();
        QTRY_VERIFY(env->engine->calls.contains("speak:кошка"));
        c->StartPause(); // pressed while the translation is being spoken
        QVERIFY(!c->isPlaying());
        emit env->engine->stopped(); // the translation ends
        QTRY_VERIFY(events.contains("speak:кошка"));
        QTest::qWait(100); // fifty pauses at this scale: nothing more may happen
        QCOMPARE(env->engine->calls.filter("speak:").size(), 3);
        QCOMPARE(c->currentIndex(), 0);

        // Speech must end by itself from here on, or the resumed run would stop at its first word.
        env->engine->hangUtterances = false;
        c->StartPause();
        QTRY_VERIFY(events.contains("speak:dog"));
        QCOMPARE(c->currentIndex(), 1);
    }

    // Four presses from the playing state give pause, play, pause, play. The first run is still
    // waiting inside its utterance all that time, so resuming must not leave a second loop beside
    // it.
    void rapidPauseAndResumeLeaveOneLoop() {
        env->engine->hangUtterances = true;
        auto *c = open("pets");
        QTRY_VERIFY(env->engine->calls.contains("speak:cat"));
        c->StartPause();
        c->StartPause();
        c->StartPause();
        c->StartPause(); // playing again, while the first run still waits inside its utterance
        env->engine->hangUtterances = false;
        emit env->engine->stopped();
        QList<int> cardsAtPause;
        connect(c, &DictAutoController::waited, this, [&](int ms) {
            // The 3000 wait comes once per card, which makes it a sample point for the index. One
            // loop over two cards gives 0, 1, 0, 1; a second loop would repeat or skip an index
            // and break the alternation checked below.
            if (ms == 3000)
                cardsAtPause << c->currentIndex();
        });
        QTRY_VERIFY(cardsAtPause.size() >= 6);
        c->StartPause();
        for (int i = 1; i < cardsAtPause.size(); ++i)
            QCOMPARE(cardsAtPause[i], (cardsAtPause[i - 1] + 1) % 2);
    }

    void closingStopsEverythingAndLetsTheScreenSleep() {
        env->engine->hangUtterances = true;
        auto *c = open("pets");
        QTRY_VERIFY(env->engine->calls.contains("speak:cat"));
        QVERIFY(c->isPlaying());
        QPointer<DictAutoController> guard(c);
        nav->back();
        // Checked without polling: the engine must have been told to stop by the time back
        // returns, while the controller itself may be deleted later.
        QVERIFY(env->engine->calls.last() == "stop");
        QTRY_VERIFY(guard.isNull());
        env->engine->hangUtterances = false;
        const int before = env->engine->calls.filter("speak:").size();
        QTest::qWait(100);
        QCOMPARE(env->engine->calls.filter("speak:").size(), before);
    }

    void screenIsKeptAwakeOnlyWhileOpen() {
        auto *c = open("pets");
        QTRY_VERIFY(!c->isLoading());
        QVERIFY(c->isScreenKeptAwake());
        // onClose is called directly so that the controller still exists to be asked; after
        // nav->back() it is deleted.
        c->onClose();
        QVERIFY(!c->isScreenKeptAwake());
    }

    void parametersDialogComesBeforeLoading_data() {
        QTest::addColumn<bool>("go");
        QTest::newRow("let's go plays") << true;
        QTest::newRow("escape leaves without playing") << false;
    }
    // While the dialog is open the player is still loading and does not keep the screen awake.
    // Accepting starts playback; cancelling returns to the previous screen before a word is
    // spoken.
    void parametersDialogComesBeforeLoading() {
        QFETCH(bool, go);
        env->config->setIsAutoRemeber(false);
        bool dialogOpen = false;
        // The captures of a lambda coroutine live in the lambda object, not in the coroutine's
        // frame, so they are lost if that object goes away during a co_await. Static pointers
        // avoid that dependence, but must be set again for each row because the locals they point
        // to are new.
        static bool *flag = nullptr;
        flag = &dialogOpen;
        static OneShot *gate = nullptr;
        OneShot closer;
        gate = &closer;
        DictAutoController::setParamsDialog([]() -> QCoro::Task<bool> {
            *flag = true;
            co_await *gate;
            *flag = false;
            co_return gate->objectName() == QLatin1String("go");
        });
        auto *c = open("pets");
        QTRY_VERIFY(dialogOpen);
        QVERIFY(c->isLoading());
        QVERIFY(!c->isScreenKeptAwake());
        // The name carries the dialog's answer, so it has to be set before fire lets the waiting
        // coroutine go on and read it.
        closer.setObjectName(go ? "go" : "cancelled");
        closer.fire();
        if (go) {
            QTRY_VERIFY(!c->isLoading());
            QVERIFY(c->isPlaying());
        } else {
            QTRY_COMPARE(nav->currentRoute(), QStringLiteral("/bottom"));
            QVERIFY(env->engine->calls.filter(QRegularExpression("^speak:")).isEmpty());
        }
    }

    void gearDialogCancelledStaysPaused_data() {
        QTest::addColumn<bool>("go");
        QTest::newRow("let's go plays on") << true;
        QTest::newRow("escape stays paused") << false;
    }
    void gearDialogCancelledStaysPaused() {
        QFETCH(bool, go);
        static bool answer = false;
        // Assigned separately because a static's initializer runs only once and would keep the
        // first row's answer for the second.
        answer = go;
        auto *c = open("pets");
        QTRY_VERIFY(c->isPlaying());
        DictAutoController::setParamsDialog([]() -> QCoro::Task<bool> { co_return answer; });
        // The player is running at this point, so the escape row passes only if opening the
        // parameters pauses it and a refusal leaves it paused.
        c->openParams();
        QTRY_COMPARE(c->isPlaying(), go);
    }

    void counterEnablesItsButtons_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("minus");
        QTest::addColumn<bool>("plus");
        QTest::newRow("0") << 0 << false << true;
        QTest::newRow("3") << 3 << true << true;
        QTest::newRow("5") << 5 << true << false;
        // A value above the upper limit of 5 can be set. It must still block increasing, so a test
        // for equality with 5 would not be enough.
        QTest::newRow("10 set elsewhere") << 10 << true << false;
    }
    void counterEnablesItsButtons() {
        QFETCH(int, value);
        QFETCH(bool, minus);
        QFETCH(bool, plus);
        QuantityCounter counter;
        counter.setValue(value);
        QCOMPARE(counter.canDecrease(), minus);
        QCOMPARE(counter.canIncrease(), plus);
    }

    // increase does not change the value itself: it emits the wanted number, here 3 from 2, and
    // stays busy until store delivers it. As 2 lies inside the range, both buttons would be
    // enabled if the counter were not busy.
    void counterIsBusyUntilTheValueIsStored() {
        QuantityCounter counter;
        counter.setValue(2);
        QSignalSpy asked(&counter, &QuantityCounter::changeRequested);
        counter.increase();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0][0].toInt(), 3);
        QVERIFY(counter.busy() && !counter.canIncrease() && !counter.canDecrease());
        counter.increase(); // ignored while busy
        QCOMPARE(asked.size(), 1);
        counter.store(3);
        QCOMPARE(counter.value(), 3);
        QVERIFY(!counter.busy());
        counter.setValue(0);
        counter.decrease(); // nothing below 0
        QCOMPARE(asked.size(), 1);
    }
};

// Runs the tests on a QCoreApplication, without a GUI. The moc include after it is needed because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestDictAuto)
#include "tst_dict_auto.moc"
