// Pronunciation practice over a fake microphone and a fake recogniser: the verdicts and what
// they do to the rating, how a recording ends, the next word, and the notice where the feature
// cannot work.
#include "core/registry/service_registry.h"
#include "fake_speech_input.h"
#include "modules/activities/dict_voice/dict_voice_controller.h"
#include "quiz_fixture.h"

#include <QPointer>
#include <QTest>

using Phase = DictVoiceController::Phase;
using Verdict = DictVoiceController::Verdict;

namespace {
constexpr int Loud = 20000;
constexpr int Quiet = 20;
} // namespace

class TestDictVoice : public QObject {
    Q_OBJECT

    std::unique_ptr<ServicesFixture> env;
    FakeAudioInput *mic = nullptr;
    FakeRecogniser *recogniser = nullptr;

    DictVoiceController *open(const QString &dict = QStringLiteral("w4")) {
        auto *c = Quiz::open<DictVoiceController>(*env, RouteName::DictVoice, dict);
        if (c)
            QTest::qWaitFor([c] { return c->phase() != Phase::Preparing || !c->canPractise(); }, 5000);
        return c;
    }
    QString target(const DictVoiceController *c) const { return c->upperWord().toLower(); }
    // Speaks for a moment into the microphone and lets go.
    void say(DictVoiceController *c) {
        c->startRecording(false);
        mic->feed(600, Loud);
        c->stopRecording();
        QTest::qWaitFor([c] { return c->phase() == Phase::Verdict || !c->canPractise(); }, 2000);
    }

private slots:
    void init() {
        env = Quiz::makeFixture();
        mic = qobject_cast<FakeAudioInput *>(ServiceRegistry::global().find<AudioInput>());
        recogniser = qobject_cast<FakeRecogniser *>(ServiceRegistry::global().find<SpeechRecogniser>());
        QVERIFY(mic && recogniser);
    }
    void cleanup() {
        env.reset();
        RandomDraw::setSource({});
    }

    // After one word understood, the next recording's verdict: the word itself earns a point and
    // the mark; another word names it and ends the run; speech the recogniser cannot take for the
    // word ends the run without naming the word it came nearest to; nothing heard is only a hint.
    void verdicts_data() {
        QTest::addColumn<QString>("heard"); // "=" for the target
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("named");
        QTest::newRow("understood") << "=" << int(Recognition::Outcome::Heard) << int(Verdict::Understood) << 2 << "";
        QTest::newRow("another word") << "zebra" << int(Recognition::Outcome::Heard) << int(Verdict::HeardOther)
                                      << 0 << "zebra";
        QTest::newRow("not sure, nearest the word") << "=" << int(Recognition::Outcome::NotSure)
                                                    << int(Verdict::NotQuite) << 0 << "";
        QTest::newRow("not sure, nearest another") << "zebra" << int(Recognition::Outcome::NotSure)
                                                   << int(Verdict::NotQuite) << 0 << "";
        QTest::newRow("nothing heard") << "" << int(Recognition::Outcome::NothingHeard)
                                       << int(Verdict::NothingHeard) << 1 << "";
    }
    void verdicts() {
        QFETCH(QString, heard);
        QFETCH(int, outcome);
        QFETCH(int, verdict);
        QFETCH(int, points);
        QFETCH(QString, named);
        auto *c = open();
        QVERIFY(c && c->canPractise());
        QCOMPARE(c->grammar(), (QStringList{"w0", "w1", "w2", "w3"}));

        recogniser->results = {FakeRecogniser::heard(target(c))};
        say(c);
        QCOMPARE(c->verdict(), Verdict::Understood);
        QCOMPARE(c->rightCount(), 1);
        QVERIFY(c->isMarkShown());
        QTRY_VERIFY(!c->isMarkShown());
        QCOMPARE(c->grammar(), recogniser->lastGrammar);
        QCOMPARE(recogniser->lastPractised, target(c));

        // The verdict stays until the learner tries again or goes on; a second try is allowed.
        recogniser->results = {{Recognition::Outcome(outcome), heard == "=" ? target(c) : heard, 1.0}};
        say(c);
        QCOMPARE(int(c->verdict()), verdict);
        QCOMPARE(c->rightCount(), points);
        QCOMPARE(c->heard(), named);
        QCOMPARE(c->isMarkShown(), verdict == int(Verdict::Understood));
        QVERIFY(c->hasRecording());
        QCOMPARE(recogniser->lastSamples.size(), 600 * 32);
        QVERIFY(!mic->isActive());
    }

    // A recording without a voice in it gets the hint without troubling the recogniser.
    void aQuietRecordingIsNothingHeard() {
        auto *c = open();
        recogniser->results = {FakeRecogniser::heard(target(c))};
        c->startRecording(false);
        mic->feed(1000, Quiet);
        c->stopRecording();
        QCOMPARE(c->verdict(), Verdict::NothingHeard);
        QCOMPARE(recogniser->recognitions, 0);
        QCOMPARE(c->rightCount(), 0);
    }

    // How a recording ends: by itself after speech and silence, by itself when nobody speaks,
    // never by silence while held, and always at the longest length.
    void recordingEnds_data() {
        QTest::addColumn<bool>("untilSilence");
        QTest::addColumn<QList<int>>("feed"); // pairs of milliseconds and peak
        QTest::addColumn<bool>("ended");
        QTest::addColumn<int>("verdict");
        const int nothing = int(Verdict::NothingHeard);
        const int understood = int(Verdict::Understood);
        QTest::newRow("speech then silence") << true << QList<int>{500, Loud, 800, Quiet} << true << understood;
        QTest::newRow("speech, a short pause") << true << QList<int>{500, Loud, 200, Quiet} << false << 0;
        QTest::newRow("nobody speaks") << true << QList<int>{DictVoiceController::NoSpeechMs, Quiet} << true
                                       << nothing;
        QTest::newRow("held through a pause") << false << QList<int>{500, Loud, 2000, Quiet} << false << 0;
        QTest::newRow("held too long") << false << QList<int>{DictVoiceController::MaxRecordMs, Loud} << true
                                       << understood;
    }
    void recordingEnds() {
        QFETCH(bool, untilSilence);
        QFETCH(QList<int>, feed);
        QFETCH(bool, ended);
        QFETCH(int, verdict);
        auto *c = open();
        recogniser->results = {FakeRecogniser::heard(target(c))};
        c->startRecording(untilSilence);
        QVERIFY(mic->isActive());
        for (qsizetype i = 0; i + 1 < feed.size(); i += 2)
            mic->feed(feed[i], feed[i + 1]);
        if (!ended) {
            QCOMPARE(c->phase(), Phase::Recording);
            QVERIFY(mic->isActive());
            return;
        }
        QTRY_COMPARE(c->phase(), Phase::Verdict);
        QVERIFY(!mic->isActive());
        QCOMPARE(int(c->verdict()), verdict);
    }

    // The record key: a short press records until silence, a hold until let go, a press while
    // recording stops.
    void recordKey() {
        auto *c = open();
        c->pressRecord();
        c->releaseRecord();
        QCOMPARE(c->phase(), Phase::Recording);
        mic->feed(500, Loud);
        mic->feed(800, Quiet);
        QTRY_COMPARE(c->phase(), Phase::Verdict);

        c->pressRecord();
        mic->feed(300, Loud);
        QTest::qWait(DictVoiceController::HoldMs + 50);
        QCOMPARE(c->phase(), Phase::Recording);
        c->releaseRecord();
        QTRY_COMPARE(c->phase(), Phase::Verdict);
        QCOMPARE(mic->starts, 2);

        c->pressRecord();
        c->releaseRecord();
        c->pressRecord(); // stops
        QCOMPARE_NE(c->phase(), Phase::Recording);
        c->releaseRecord();
        QVERIFY(!mic->isActive());
        QCOMPARE(mic->stops, 3);
    }

    // The next word is never the one just practised, is spoken, and clears the last verdict.
    void nextWordNeverRepeats() {
        auto *c = open("w2");
        for (int i = 0; i < 20; ++i) {
            const int before = c->currentIndex();
            say(c);
            env->engine->takeCalls();
            c->next();
            QCOMPARE_NE(c->currentIndex(), before);
            QCOMPARE(c->verdict(), Verdict::None);
            QVERIFY(!c->hasRecording());
            QTRY_COMPARE(Quiz::spoken(env->engine), QStringList{"speak:" + target(c)});
        }
    }

    // Leaving in the middle of a recording lets the microphone go at once.
    void closingMidRecordingStopsTheMicrophone() {
        QPointer<DictVoiceController> c = open();
        c->startRecording(true);
        mic->feed(300, Loud);
        QVERIFY(mic->isActive());
        Navigator::instance()->back();
        QVERIFY(!mic->isActive());
        QCOMPARE(mic->stops, 1);
        mic->feed(300, Loud); // nothing listens any more
        QCOMPARE(recogniser->recognitions, 0);
    }

    // Words the recogniser cannot name are left out of its list and practised without a verdict.
    void wordsTheModelLacksAreListenOnly() {
        recogniser->unknown = {"w1"};
        RandomDraw::setSource([](int) { return 1; });
        auto *c = open();
        QCOMPARE(c->grammar(), (QStringList{"w0", "w2", "w3"}));
        QCOMPARE(c->currentIndex(), 1);
        QVERIFY(!c->isChecked());
        say(c);
        QCOMPARE(c->verdict(), Verdict::ListenOnly);
        QCOMPARE(recogniser->recognitions, 0);
        QVERIFY(c->hasRecording());
        QCOMPARE(c->rightCount(), 0);
    }

    // A dictionary without words leaves the preparing state for "NO DATA"; nothing records.
    void aDictionaryWithoutWords_data() {
        QTest::addColumn<QString>("dict");
        QTest::newRow("empty list") << "w0";
        QTest::newRow("no list") << "noitems";
    }
    void aDictionaryWithoutWords() {
        QFETCH(QString, dict);
        auto *c = open(dict);
        QVERIFY(c && c->canPractise());
        QVERIFY(!c->hasData());
        QCOMPARE(c->phase(), Phase::Ready);
        c->pressRecord();
        c->releaseRecord();
        QCOMPARE(mic->starts, 0);
        c->next();
        QCOMPARE(c->phase(), Phase::Ready);
    }

    // Where the feature cannot work the screen shows the notice and the microphone is let go.
    void noticeWhereItCannotWork_data() {
        QTest::addColumn<QString>("fault");
        for (const char *fault : {"no microphone", "no model", "model does not load", "recording cannot start",
                                  "device goes away", "recogniser fails"})
            QTest::newRow(fault) << QString::fromLatin1(fault);
    }
    void noticeWhereItCannotWork() {
        QFETCH(QString, fault);
        mic->available = fault != "no microphone";
        recogniser->available = fault != "no model";
        recogniser->loadFails = fault == "model does not load";
        mic->startFails = fault == "recording cannot start";
        if (fault == "recogniser fails")
            recogniser->results = {{Recognition::Outcome::Failed, {}, 0.0}};
        auto *c = open();
        QVERIFY(c);
        if (c->canPractise()) {
            c->startRecording(false);
            mic->feed(500, Loud);
            if (fault == "device goes away")
                mic->breakDown();
            else
                c->stopRecording();
        }
        QTRY_VERIFY(!c->canPractise());
        QVERIFY(!mic->isActive());
        c->startRecording(true); // nothing happens on the notice
        QVERIFY(!mic->isActive());
    }
};

QTEST_MAIN(TestDictVoice)
#include "tst_dict_voice.moc"
