// Every exercise tells the learning memory what the learner did: answers with their grade from
// the quizzes and phrases, sightings from cards, auto-play and explore points.

#include "../activities/quiz_fixture.h"
#include "fake_speech_input.h"
#include "modules/activities/dict_auto/dict_auto_controller.h"
#include "modules/activities/dict_card/dict_card_controller.h"
#include "modules/activities/dict_match/dict_match_controller.h"
#include "modules/activities/dict_sel_chain/dict_sel_chain_controller.h"
#include "modules/activities/dict_sel_single/dict_sel_single_controller.h"
#include "modules/activities/dict_sel_tf/dict_sel_tf_controller.h"
#include "modules/activities/dict_voice/dict_voice_controller.h"
#include "modules/activities/dict_write/dict_write_controller.h"
#include "modules/activities/explore_card/explore_controller.h"
#include "modules/activities/inline_simple/inline_simple_controller.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {
// "key exercise outcome grade" per event, in the order recorded; grade is "-" for a sighting.
QStringList eventsIn(const QString &file) {
    QStringList events;
    {
        // The inner scope destroys the query and the connection handle before removeDatabase runs.
        // Were either still alive, Qt would warn that the connection is in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        db.setDatabaseName(file);
        // A file that can't be opened yields an empty list, the same as no events, so a caller
        // that polls simply tries again.
        if (db.open()) {
            QSqlQuery query(QStringLiteral("SELECT key, exercise, outcome, grade FROM events ORDER BY id"), db);
            while (query.next()) {
                // The multi-argument arg() fills all four places in one pass, so a percent sign
                // inside a key is not expanded again. Keys may hold spaces ("i am here 7 0 1"),
                // which is why the tests compare whole lines and don't split them.
                events << QStringLiteral("%1 %2 %3 %4")
                              .arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                                   query.value(3).isNull() ? QStringLiteral("-") : query.value(3).toString());
            }
        }
    }
    // Frees the name "reader", which the next call registers again; events() calls this function
    // repeatedly while it waits.
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    return events;
}

// One 400 by 300 panel with a single point, "Cow", which sightings() expects to find recorded
// under the lower-case key "cow".
QByteArray oneScene() {
    auto point = [](const QString &name) {
        return QJsonObject{{"name", name}, {"transcription", ""}, {"pointX", 100}, {"pointY", 100}, {"pointZ", 0},
                           {"pointH", 40}, {"pointW", 40},        {"pointType", 0}};
    };
    const QJsonObject panel{{"name", "one"}, {"imageX", 0},   {"imageY", 0},   {"imageZ", 0},
                            {"imageH", 300}, {"imageW", 400}, {"points", QJsonArray{point("Cow")}}};
    return QJsonDocument(QJsonObject{{"name", "Farm"}, {"items", QJsonArray{panel}}}).toJson();
}
} // namespace

// Each test drives a controller as a learner would, then compares the rows that reached the
// memory's file. The fixture is rebuilt for every test, so the counts start from zero each time.
class TestMemoryRecording : public QObject {
    Q_OBJECT

    std::unique_ptr<ServicesFixture> env;

    // The result may be null, so each caller checks it before use.
    template <class C> C *open(const QString &route, const QString &content) {
        return Quiz::open<C>(*env, route, content);
    }
    // The events once every one posted is in the file.
    QStringList events(int expected) {
        // Polls for up to five seconds, until at least the expected number of rows is there.
        // Running out of time only prints what was found; the caller's own comparison then fails.
        if (!QTest::qWaitFor([&] { return eventsIn(env->memory->filePath()).size() >= expected; }, 5000))
            qWarning() << "events so far:" << eventsIn(env->memory->filePath());
        // Returns the whole list, not just the expected number, so a surplus row already written
        // breaks an exact comparison.
        return eventsIn(env->memory->filePath());
    }

private slots:
    void init() {
        env = Quiz::makeFixture(true);
        QVERIFY(env->memory && env->memory->isReady());
        // "cat" ends in t and both "tiger" and "toad" begin with it, so wordChain() has a valid
        // next word whichever of them is offered first.
        env->writeDocument("dict", "chain", Quiz::dictOf("Chain", {"{'name':'cat'}", "{'name':'tiger'}",
                                                                   "{'name':'toad'}", "{'name':'rat'}"}));
        env->writeDocument("inline", "phrases", Quiz::phrases({"p|I {txt:am} here.|am,is"}));
        env->writeDocument("explore", "farm", oneScene());
    }
    void cleanup() {
        env.reset();
        // The random source and the time scale are static and outlive the fixture, so they are put
        // back here or they would leak into the next test.
        RandomDraw::setSource({});
        DictAutoController::setTimeScale(1.0);
    }

    // A miss and then the right answer on one question: Again, then Hard (a second miss on the
    // same question adds nothing); a question answered at once: Good. Codes: exercise, outcome
    // (0 wrong, 1 right, 2 seen), grade (1 Again, 2 Hard, 3 Good).
    void singleChoice() {
        auto *c = open<DictSelSingleController>(RouteName::DictSelSingle, "w4");
        QVERIFY(c);
        const QString asked = c->upperWord().toLower();
        // Taking the right index out leaves only wrong options; the two misses below need at least
        // two of them.
        QList<int> wrong = c->answerIndexes();
        wrong.removeAll(c->currentIndex());
        c->CheckAnswer(wrong.at(0));
        c->CheckAnswer(wrong.at(1));
        c->CheckAnswer(c->currentIndex());
        // The next word may be read only once the answered question has given way to a new one;
        // otherwise "next" would be the old word.
        QTRY_VERIFY(!c->isAnswered());
        const QString next = c->upperWord().toLower();
        c->CheckAnswer(c->currentIndex());
        QCOMPARE(events(3), QStringList({asked + " 2 0 1", asked + " 2 1 2", next + " 2 1 3"}));
    }

    void trueOrFalse() {
        auto *c = open<DictSelTfController>(RouteName::DictSelTf, "w4");
        QVERIFY(c);
        c->MoveNext();
        const QString asked = c->upperWord().toLower();
        // Negating isTrue() is a miss whichever way the pair was drawn, so the test needs no fixed
        // random source.
        c->answer(!c->isTrue());
        c->answer(c->isTrue());
        QCOMPARE(events(2), QStringList({asked + " 3 0 1", asked + " 3 1 2"}));
    }

    // A tile out of turn and a key no tile holds are one miss; the spelt word is the answer.
    void letterWriting() {
        auto *c = open<DictWriteController>(RouteName::DictWrite, "w4");
        QVERIFY(c);
        const QString asked = c->upperWord().toLower();
        // For "w2", "q" is in no tile and "2" comes while "w" is due: two slips, one Again.
        // Neither uses up a letter, so the word is then typed from its start.
        c->typeCharacter(QStringLiteral("q"));
        c->typeCharacter(asked.right(1));
        for (const QChar letter : asked)
            c->typeCharacter(QString(letter));
        QCOMPARE(events(2), QStringList({asked + " 5 0 1", asked + " 5 1 2"}));
    }

    // The word chosen and then matched to another picture is the one missed.
    void matching() {
        auto *c = open<DictMatchController>(RouteName::DictMatch, "w4");
        QVERIFY(c);
        c->selectWordAt(0);
        const int chosenIndex = c->selectedWord();
        const QString chosen = QStringLiteral("w%1").arg(chosenIndex);
        // pictures() lists word indexes in the order shown. If word 2 is chosen and the list is 3,
        // 2, 0, 1, the right picture is at 1 and the wrong one taken is at 0.
        const int rightPicture = int(c->pictures().indexOf(chosenIndex));
        const int wrongPicture = rightPicture == 0 ? 1 : 0;
        QVERIFY(chosenIndex >= 0 && rightPicture >= 0);
        c->choosePictureAt(wrongPicture);
        // The word is not selected again: a miss leaves it chosen.
        c->choosePictureAt(rightPicture);
        QCOMPARE(events(2), QStringList({chosen + " 1 0 1", chosen + " 1 1 2"}));
    }

    void wordChain() {
        // Set before the controller opens, so that its draws are fixed from the start and "CAT"
        // comes first.
        RandomDraw::setSource([](int) { return 0; });
        auto *c = open<DictSelChainController>(RouteName::DictSelChain, "chain");
        QVERIFY(c);
        QCOMPARE(c->upperWord(), QStringLiteral("CAT"));
        c->chooseAt(0);
        QCOMPARE(events(1).size(), 1);
        QVERIFY(events(1).at(0).endsWith(QStringLiteral(" 4 1 3")));
        QVERIFY(events(1).at(0).startsWith(QStringLiteral("t")));
    }

    // Understood is right, another word is wrong, nothing heard is no answer.
    void pronunciation() {
        auto *recogniser = qobject_cast<FakeRecogniser *>(ServiceRegistry::global().find<SpeechRecogniser>());
        auto *mic = qobject_cast<FakeAudioInput *>(ServiceRegistry::global().find<AudioInput>());
        QVERIFY(recogniser && mic);
        auto *c = open<DictVoiceController>(RouteName::DictVoice, "w4");
        QVERIFY(c);
        QTRY_VERIFY(c->phase() != DictVoiceController::Phase::Preparing);
        const QString asked = c->upperWord().toLower();
        // The fake's result is set before recording starts, and the wait for the verdict keeps one
        // attempt from running into the next.
        auto say = [&](Recognition result) {
            recogniser->results = {result};
            c->startRecording(false);
            mic->feed(600, 20000);
            c->stopRecording();
            QTRY_VERIFY(c->phase() == DictVoiceController::Phase::Verdict);
        };
        // This attempt must leave no row, so the first of the two expected below comes from
        // "zebra".
        say({Recognition::Outcome::NothingHeard, {}, 1.0});
        say(FakeRecogniser::heard(QStringLiteral("zebra")));
        say(FakeRecogniser::heard(asked));
        QCOMPARE(events(2), QStringList({asked + " 6 0 1", asked + " 6 1 2"}));
    }

    // One phrase is one question, known by its text with the gaps filled.
    void phraseWithGaps() {
        auto *c = open<InlineSimpleController>(RouteName::InlineSimple, "phrases");
        QVERIFY(c);
        c->typeCharacter(QStringLiteral("i"));
        c->typeCharacter(QStringLiteral("s"));
        c->checkElement(1);
        // After the failed check the gap is typed afresh, with nothing deleted first.
        c->typeCharacter(QStringLiteral("a"));
        c->typeCharacter(QStringLiteral("m"));
        c->checkElement(1);
        QCOMPARE(events(2), QStringList({"i am here 7 0 1", "i am here 7 1 2"}));
        QCOMPARE(env->memory->state(QStringLiteral("i am here"))->kind, Memory::Kind::Phrase);
    }

    // Cards, auto-play and explore points are seen, never answered: nothing is scheduled.
    void sightings() {
        auto *cards = open<DictCardController>(RouteName::DictCard, "w4");
        QVERIFY(cards);
        // Opening the cards has already shown w0; jumping to index 2 passes over w1, which gets no
        // sighting.
        cards->SetIndex(2);
        QCOMPARE(events(2), QStringList({"w0 8 2 -", "w2 8 2 -"}));
        env->nav->back();
        auto *explore = open<ExploreController>(RouteName::ExploreSimple, "farm");
        QVERIFY(explore);
        explore->selectPoint(0);
        // Counts run on through this test: two cards, then this point as the third row.
        QCOMPARE(events(3).last(), QStringLiteral("cow 10 2 -"));
        env->nav->back();
        // Must come before auto-play opens, so that it runs at the shortened pace.
        DictAutoController::setTimeScale(0.002);
        DictAutoController::setParamsDialog({});
        env->config->setIsAutoRemeber(true);
        env->openController(RouteName::DictAuto, &DictAutoBinding::dependencies, QStringLiteral("w4"));
        QVERIFY(qobject_cast<DictAutoController *>(env->nav->currentController()));
        // Auto-play may go on adding rows, so only a minimum is asked for and the fourth row alone
        // is examined.
        const QStringList all = events(4);
        QVERIFY(all.size() >= 4);
        QVERIFY(all.at(3).endsWith(QStringLiteral(" 9 2 -")));
        // value_or stands in an empty state while the word has none yet, so polling never reads an
        // empty optional.
        QTRY_COMPARE(env->memory->state(QStringLiteral("w2")).value_or(Memory::WordState()).seen, 1);
        QCOMPARE(env->memory->state(QStringLiteral("w2"))->card.state, Fsrs::State::New);
        // Looks a year ahead, so even a distant due date would show. The LL suffix matters: 365 ×
        // 86,400,000 is 31,536,000,000, too large for a 32-bit int.
        QCOMPARE(env->memory->dueCount(LearningMemory::now() + 365LL * 86'400'000), 0);
    }
};

QTEST_MAIN(TestMemoryRecording)
#include "tst_memory_recording.moc"
