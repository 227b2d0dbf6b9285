#include "modules/activities/dict_match/dict_match_controller.h"
#include "quiz_fixture.h"
#include "shared/quiz/quiz_option.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QTest>

namespace {
QuizOption optionAt(const QVariantList &list, int position) {
    return list.at(position).value<QuizOption>();
}
} // namespace

class TestDictMatch : public QObject {
    Q_OBJECT

    std::unique_ptr<ServicesFixture> env;

    DictMatchController *open(const QString &dict) {
        return Quiz::open<DictMatchController>(*env, RouteName::DictMatch, dict);
    }
    // Chooses a word as a tap does and waits until it has been spoken and chosen.
    static void choose(DictMatchController *c, int word) { QCoro::waitFor(c->SelectQuestion(word)); }
    // Pairs every word of the round but the last `leave` ones.
    static void matchAllBut(DictMatchController *c, int leave) {
        const QList<int> words = c->words();
        for (int i = 0; i < words.size() - leave; ++i) {
            choose(c, words[i]);
            c->CheckAnswer(words[i]);
        }
    }

private slots:
    void init() { env = Quiz::makeFixture(); }
    void cleanup() {
        env.reset();
        RandomDraw::setSource({});
    }

    void roundsTakeTheWordsThereAre_data() {
        QTest::addColumn<QString>("dict");
        QTest::addColumn<int>("roundSize");

        QTest::newRow("four words: all four every round") << "w4" << 4;
        QTest::newRow("six words: four of them") << "w6" << 4;
        QTest::newRow("three words: a round of three") << "w3" << 3;
        QTest::newRow("one word: a round of one") << "w1" << 1;
        QTest::newRow("empty list: nothing to show") << "w0" << 0;
        QTest::newRow("no list: nothing to show") << "noitems" << 0;
    }
    void roundsTakeTheWordsThereAre() {
        QFETCH(QString, dict);
        QFETCH(int, roundSize);
        auto *c = open(dict);
        QVERIFY(c);
        QCOMPARE(c->hasData(), roundSize > 0);
        QCOMPARE(c->prompt(), QStringLiteral("Choose word"));
        QSet<QList<int>> orders;
        for (int round = 0; round < 40; ++round) {
            const QSet<int> words(c->words().cbegin(), c->words().cend());
            const QSet<int> pictures(c->pictures().cbegin(), c->pictures().cend());
            QCOMPARE(c->words().size(), roundSize);
            QCOMPARE(words.size(), roundSize); // no word twice
            QCOMPARE(pictures, words);         // the same records in both columns
            QCOMPARE(c->wordButtons().size(), roundSize);
            QCOMPARE(c->pictureButtons().size(), roundSize);
            if (dict == "w4")
                QCOMPARE(words, (QSet<int>{0, 1, 2, 3}));
            orders.insert(c->pictures());
            c->MoveNext();
        }
        // Forty rounds of four words in one order only would mean the columns are not shuffled.
        if (roundSize == 4)
            QVERIFY(orders.size() > 1);
    }

    void pictureBeforeAnyWordIsWrong() {
        auto *c = open("w4");
        matchAllBut(c, 0);
        QTRY_COMPARE(c->rightCount(), 1);
        QCOMPARE(c->selectedWord(), -1);

        c->CheckAnswer(c->pictures().at(0));
        QVERIFY(c->isWrong());
        QTRY_VERIFY(!c->isWrong());
        QCOMPARE(c->rightCount(), 0);
        QCOMPARE(c->rating(), 0.0);
        QVERIFY(!c->isMatched(c->pictures().at(0)));
    }

    void theLastWordChosenIsTheOneJudged() {
        auto *c = open("w4");
        const int a = c->words().at(0);
        const int b = c->words().at(1);
        choose(c, a);
        QCOMPARE(c->prompt(), QStringLiteral("Choose picture"));
        choose(c, b);
        QVERIFY(!c->isSelected(a));
        QVERIFY(c->isSelected(b));

        c->CheckAnswer(a);
        QVERIFY(c->isWrong());
        QVERIFY(!c->isMatched(a));
        QCOMPARE(c->selectedWord(), b); // a wrong picture leaves the choice
        QTRY_VERIFY(!c->isWrong());

        c->CheckAnswer(b);
        QVERIFY(!c->isWrong());
        QVERIFY(c->isMatched(b));
        QCOMPARE(c->prompt(), QStringLiteral("Choose word"));
        // Its picture again, while it is still the chosen word: right, and nothing changes.
        c->CheckAnswer(b);
        QVERIFY(!c->isWrong());
        QCOMPARE(c->rightCount(), 0);
    }

    void ratingGrowsOnlyAfterTheRoundAndItsMark() {
        env->writeDocument("dict", "quiz10", Quiz::words(4, 10));
        auto *c = open("quiz10");
        QCOMPARE(c->starStep(), 2);

        matchAllBut(c, 1);
        QCOMPARE(c->rightCount(), 0);
        QVERIFY(!c->isAnswered());
        matchAllBut(c, 0);
        QVERIFY(c->isAnswered()); // the green mark shows; the point comes after it
        QCOMPARE(c->rightCount(), 0);
        QTRY_COMPARE(c->rightCount(), 1);
        QVERIFY(!c->isAnswered());
        for (int word : c->words())
            QVERIFY(!c->isMatched(word) && !c->isSelected(word));

        matchAllBut(c, 0);
        QTRY_COMPARE(c->rightCount(), 2);
        QCOMPARE(c->rating(), 1.0); // two clean rounds: one star

        choose(c, c->words().at(0));
        c->CheckAnswer(c->words().at(1));
        QTRY_COMPARE(c->rating(), 0.0);
    }

    void tapsDuringTheGreenMarkAreIgnored() {
        auto *c = open("w4");
        matchAllBut(c, 0);
        QVERIFY(c->isAnswered());
        const QList<int> round = c->pictures();
        for (int tap = 0; tap < 3; ++tap) {
            for (int word : round) {
                c->CheckAnswer(word);
                QVERIFY(!c->isWrong());
            }
        }
        QTRY_VERIFY(!c->isAnswered());
        QCOMPARE(c->rightCount(), 1);
        // One new round only: a pair found in it stays found while any late second would pass.
        const int word = c->words().at(0);
        choose(c, word);
        c->CheckAnswer(word);
        QTest::qWait(3 * Quiz::MarkMs);
        QVERIFY(c->isMatched(word));
        QCOMPARE(c->rightCount(), 1);
    }

    void wrongMarksEachLastTheirOwnSecond() {
        auto *c = open("w4");
        c->CheckAnswer(c->pictures().at(0));
        QTest::qWait(Quiz::MarkMs / 2);
        c->CheckAnswer(c->pictures().at(1));
        QVERIFY(c->isWrong());
        // The first second to end takes the mark away; the second one ends quietly after it.
        QTRY_VERIFY(!c->isWrong());
        QTest::qWait(Quiz::MarkMs);
        QVERIFY(!c->isWrong());
    }

    // A word is chosen the moment it is tapped, however long its speech takes or if it never
    // ends: its picture pressed at once is a right pair, and another word tapped while the first
    // is spoken takes the choice over at once.
    void aWordIsChosenAtOnceWhateverItsSpeech_data() {
        Quiz::slowSpeechRows();
    }
    void aWordIsChosenAtOnceWhateverItsSpeech() {
        auto *c = open("w4");
        Quiz::speakSlowly(env->engine);
        const int a = c->words().at(0);
        const int b = c->words().at(1);

        c->SelectQuestion(a);
        QCOMPARE(c->selectedWord(), a);
        QCOMPARE(c->prompt(), QStringLiteral("Choose picture"));
        c->SelectQuestion(b);
        QCOMPARE(c->selectedWord(), b);
        QVERIFY(!c->isSelected(a));
        c->CheckAnswer(b);
        QVERIFY(c->isMatched(b));
        QVERIFY(!c->isWrong());
        c->SelectQuestion(a);
        c->CheckAnswer(a);
        QVERIFY(c->isMatched(a));
        QVERIFY(!c->isWrong());
        // The speech that ends (or is cut off by the service) long after changes no choice.
        c->MoveNext();
        QTest::qWait(100);
        QCOMPARE(c->selectedWord(), -1);
    }

    void pictureButtonForms_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("captionSize");
        QTest::addColumn<bool>("hasImage");

        const QColor white(Qt::white);
        QTest::newRow("fake image, no bg: white box with its text")
            << QByteArray("{'name':'seven','image':'/fake/7','translates':[{'lang':'ru-RU','name':'семь'}]}")
            << 150 << 100 << white << "семь" << 25 << false;
        QTest::newRow("fake image, empty nameAnswer: an empty white box")
            << QByteArray("{'name':'seven','image':'/fake/7','nameAnswer':''}") << 150 << 100 << white << ""
            << 25 << false;
        QTest::newRow("fake image with nameAnswer")
            << QByteArray("{'name':'seven','image':'/fake/7','nameAnswer':'7'}") << 150 << 100 << white << "7"
            << 25 << false;
        QTest::newRow("picture with nameAnswer over it")
            << QByteArray("{'name':'cat','image':'/img/cat.png','nameAnswer':'C'}") << 100 << 100 << white
            << "C" << 35 << true;
        QTest::newRow("picture alone")
            << QByteArray("{'name':'cat','image':'/img/cat.png'}") << 100 << 100 << white << "" << 35 << true;
        QTest::newRow("a colour") << QByteArray("{'name':'red','bg':'#F44336'}") << 100 << 100
                                  << QColor(0xF44336) << "" << 35 << false;
        QTest::newRow("a colour that cannot be read falls back to white")
            << QByteArray("{'name':'red','bg':'#zz','image':'/img/red.png'}") << 100 << 100 << white << ""
            << 35 << true;
    }
    void pictureButtonForms() {
        QFETCH(QByteArray, item);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QColor, background);
        QFETCH(QString, caption);
        QFETCH(int, captionSize);
        QFETCH(bool, hasImage);
        env->writeDocument("dict", "one", Quiz::dictOf("One", {item}));
        auto *c = open("one");
        const QuizOption picture = optionAt(c->pictureButtons(), 0);
        QCOMPARE(picture.boxWidth, width);
        QCOMPARE(picture.boxHeight, height);
        QCOMPARE(picture.background, background);
        QCOMPARE(picture.caption, caption);
        QCOMPARE(picture.captionSize, captionSize);
        QCOMPARE(picture.hasImage(), hasImage);
        QCOMPARE(picture.keyHint, QStringLiteral("A"));
        // A picture is never named by its English word.
        QVERIFY(!picture.accessibleName.contains(QLatin1String("cat")));
        QVERIFY(!picture.accessibleName.isEmpty());
    }

    void bordersAndNamesFollowTheState() {
        auto *c = open("w4");
        const int word = c->words().at(0);
        const auto wordButton = [c] { return optionAt(c->wordButtons(), 0); };
        const auto pictureButton = [c, word] {
            return optionAt(c->pictureButtons(), static_cast<int>(c->pictures().indexOf(word)));
        };
        QCOMPARE(wordButton().borderColor, QColor(Qt::transparent));
        QCOMPARE(wordButton().accessibleName, "w" + QString::number(word));
        QCOMPARE(wordButton().keyHint, QStringLiteral("1"));
        QCOMPARE(pictureButton().accessibleName, "с" + QString::number(word));

        // Chosen and matched are states: a name never changes under a screen reader's focus, and
        // the match is announced instead.
        choose(c, word);
        QCOMPARE(wordButton().borderColor, QColor(0xFF9E9E9E));
        QCOMPARE(wordButton().accessibleName, "w" + QString::number(word));
        QVERIFY(wordButton().isChosen);
        QVERIFY(!wordButton().isMatched);

        const int announced = c->announcementCount();
        c->CheckAnswer(word);
        QCOMPARE(wordButton().borderColor, QColor(0xFF4CAF50)); // matched wins over chosen
        QCOMPARE(pictureButton().borderColor, QColor(0xFF4CAF50));
        QCOMPARE(pictureButton().accessibleName, "с" + QString::number(word));
        QVERIFY(pictureButton().isMatched && wordButton().isMatched);
        QCOMPARE(c->announcementCount(), announced + 1);
        QCOMPARE(c->announcement(), "W" + QString::number(word) + ", matched");
    }

    void keysPickByPosition() {
        auto *c = open("w4");
        const int word = c->words().at(2);
        c->selectWordAt(2);
        QTRY_COMPARE(c->selectedWord(), word);
        c->selectWordAt(7); // no such word: nothing happens
        c->choosePictureAt(static_cast<int>(c->pictures().indexOf(word)));
        QVERIFY(c->isMatched(word));
        c->choosePictureAt(-1);
        QVERIFY(!c->isWrong());
    }
};

QTEST_MAIN(TestDictMatch)
#include "tst_dict_match.moc"
