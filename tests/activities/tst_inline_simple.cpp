/*
 * Drives InlineSimpleController through its public calls to pin down how a fill-the-gaps phrase
 * set is played. A test writes a phrase document into the fixture, opens it by route, then picks a
 * tile with PickEl or typeCharacter and applies it to an element with CheckEl. In the phrase
 * strings, bars separate the item's text, the mask with its {txt:...} gaps, and the answers that
 * become tiles. The fixture is rebuilt around each test. Moving on after a solved phrase happens
 * later, so the tests poll for that and check the marks at once.
 */
#include "core/navigation/navigator.h"
#include "modules/activities/inline_simple/inline_simple_controller.h"
#include "quiz_fixture.h"

#include <QTest>

namespace {
QStringList texts(const QList<AnswerLetter> &tiles) {
    QStringList out;
    for (const AnswerLetter &tile : tiles)
        out << tile.text;
    return out;
}
} // namespace

class TestInlineSimple : public QObject {
    Q_OBJECT

    std::unique_ptr<ServicesFixture> env;

    // The document name is fixed, so a test that calls this again replaces its earlier set.
    InlineSimpleController *open(const QByteArray &doc) {
        env->writeDocument("inline", "phrases", doc);
        return Quiz::open<InlineSimpleController>(*env, RouteName::InlineSimple, "phrases");
    }
    // Gives the first match, or -1 when no tile has exactly this text, case included.
    static int tile(const InlineSimpleController *c, const QString &text) {
        return static_cast<int>(texts(c->tiles()).indexOf(text));
    }
    // The result indexes elements(), where fixed text takes places too: in "b{txt:a}n{txt:a}na"
    // the gaps are 1 and 3. Fixed text has to report isSolved for this to land on a gap. Once the
    // phrase is complete it returns -1.
    static int firstGap(const InlineSimpleController *c) {
        for (int i = 0; i < c->elements().size(); ++i) {
            if (!c->elements()[i].isSolved)
                return i;
        }
        return -1;
    }

private slots:
    void init() { env = Quiz::makeFixture(); }
    void cleanup() {
        env.reset();
        // The draw source is set through a static call and does not go away with env, so it is
        // cleared separately.
        RandomDraw::setSource({});
    }

    void tilesOfAnItem_data() {
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QStringList>("tiles");
        QStringList letters;
        for (char c = 'A'; c <= 'Z'; ++c)
            letters << QString(QChar(c));
        QStringList numbers;
        for (int n = 0; n <= 10; ++n)
            numbers << QString::number(n);
        // The second letter set adds no second alphabet: 26 letters and "cat" make 27 tiles.
        QTest::newRow("two letter sets and a word") << "x:1,y:1,cat" << (letters + QStringList{"cat"});
        QTest::newRow("a number set") << "7:0" << numbers;
        QTest::newRow("words in their order, not shuffled") << "b,a,c" << QStringList{"b", "a", "c"};
        QTest::newRow("another answer type is a word") << "dog:5" << QStringList{"dog"};
        QTest::newRow("no answers") << "" << QStringList{};
    }
    void tilesOfAnItem() {
        QFETCH(QString, answers);
        QFETCH(QStringList, tiles);
        // With empty answers the item still ends in a bar, so its third field is present but
        // blank.
        auto *c = open(Quiz::phrases({"x|{txt:a}|" + answers}));
        QVERIFY(c);
        QCOMPARE(texts(c->tiles()), tiles);
    }

    void itemsFollowInOrderOrAtRandom() {
        auto *c = open(Quiz::phrases({"zero|{txt:a}|a", "one|{txt:a}|a", "two|{txt:a}|a"}));
        QList<int> shown{c->currentIndex()};
        for (int i = 0; i < 3; ++i) {
            c->MoveNext();
            shown << c->currentIndex();
        }
        // The set opens on index 1; three moves then give 2, wrap to 0 and reach 1 again.
        QCOMPARE(shown, (QList<int>{1, 2, 0, 1}));

        auto *r = open(Quiz::phrases({"zero|{txt:a}|a", "one|{txt:a}|a", "two|{txt:a}|a"}, true));
        int previous = r->currentIndex();
        // If an even draw among three items could repeat, 200 moves without a repeat would have a
        // chance of (2/3)^200, practically none.
        for (int i = 0; i < 200; ++i) {
            r->MoveNext();
            QVERIFY(r->currentIndex() != previous);
            previous = r->currentIndex();
        }
        // With a single item the rule against repeats has to give way, or there would be nothing
        // to show.
        auto *one = open(Quiz::phrases({"only|{txt:a}|a"}, true));
        one->MoveNext();
        QCOMPARE(one->currentIndex(), 0);
    }

    void oneSelectionFillsSeveralGaps() {
        auto *c = open(Quiz::phrases({"banana|b{txt:a}n{txt:a}na|a:1"}));
        c->CheckEl(firstGap(c)); // before any selection: nothing, and no try
        QCOMPARE(c->elements()[1].tryCount, 0);
        QVERIFY(!c->isWrong());
        // One pick serves both gaps, and tile "A" fits the gap text "a". The finished phrase adds
        // one to rightCount, not one for each gap.
        c->PickEl(tile(c, "A"));
        c->CheckEl(firstGap(c));
        QVERIFY(!c->isAnswered());
        c->CheckEl(firstGap(c));
        QVERIFY(c->isAnswered());
        QCOMPARE(c->rightCount(), 1);
    }

    void aWrongTileEndsTheRunEvenWhenThePhraseIsSolved() {
        // In order, the second item comes first.
        auto *c = open(Quiz::phrases({"b|{txt:dog}|cat,dog", "a|{txt:cat}|cat,dog"}));
        // Waiting for the opening phrase first makes the later count of 2 mean that exactly one
        // more was spoken.
        QTRY_COMPARE(Quiz::spoken(env->engine).size(), 1);
        c->PickEl(tile(c, "cat"));
        c->CheckEl(firstGap(c));
        QTRY_VERIFY(!c->isAnswered());
        QCOMPARE(c->rightCount(), 1);
        QTRY_COMPARE(Quiz::spoken(env->engine).size(), 2); // the next phrase is spoken

        c->PickEl(tile(c, "cat")); // the phrase asks for "dog"
        c->CheckEl(firstGap(c));
        QVERIFY(c->isWrong());
        QCOMPARE(c->rightCount(), 0);
        c->PickEl(tile(c, "dog"));
        c->CheckEl(firstGap(c));
        QVERIFY(c->isAnswered());
        // The wrong tile reset the run to 0, so solving the same phrase afterwards gives 1, not 2.
        QCOMPARE(c->rightCount(), 1);
    }

    void minQuizGivesTheStarStep_data() {
        QTest::addColumn<QJsonValue>("minQuiz");
        QTest::addColumn<int>("starStep");
        QTest::newRow("10") << QJsonValue(10) << 2;
        // A missing minQuiz must behave as 10 does.
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << 2;
        QTest::newRow("13") << QJsonValue(13) << 3;
    }
    void minQuizGivesTheStarStep() {
        QFETCH(QJsonValue, minQuiz);
        QFETCH(int, starStep);
        auto *c = open(Quiz::phrases({"a|{txt:a}|a"}, false, minQuiz));
        QCOMPARE(c->starStep(), starStep);
    }

    void nothingToFillLetsTheLearnerGoOn_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("no gap") << "x|no gaps here|a";
        // Here the third field is missing altogether: the gap exists, but no tile could fill it.
        QTest::newRow("no answers") << "x|{txt:a}";
    }
    void nothingToFillLetsTheLearnerGoOn() {
        QFETCH(QString, item);
        auto *c = open(Quiz::phrases({item, "y|{txt:b}|b"}));
        // A set in order opens on its second item, so one move wraps round to the item under test.
        if (c->currentIndex() != 0)
            c->MoveNext();
        QCOMPARE(c->currentIndex(), 0);
        QVERIFY(c->hasNothingToFill());
        c->skipPhrase();
        QCOMPARE(c->currentIndex(), 1);
        QVERIFY(!c->hasNothingToFill());
    }

    void typingPicksTiles() {
        auto *c = open(Quiz::phrases({"x|{txt:10} and {txt:cat}|7:0,cat"}));
        QVERIFY(c->typeCharacter("1"));
        QCOMPARE(c->selectedText(), std::optional<QString>("1"));
        // "0" is a tile of its own, yet typed after "1" it extends the choice to "10".
        QVERIFY(c->typeCharacter("0"));
        QCOMPARE(c->selectedText(), std::optional<QString>("10"));
        // No tile begins with "10c", so the letter starts a new search; "A" then shows that case
        // is ignored.
        QVERIFY(c->typeCharacter("c"));
        QVERIFY(c->typeCharacter("A"));
        QVERIFY(c->typeCharacter("t"));
        QCOMPARE(c->selectedText(), std::optional<QString>("cat"));
        // A character that leads to no tile is reported as not taken.
        QVERIFY(!c->typeCharacter(" "));
    }

    // The tile selected during one phrase ends with it: none of the new tiles shows as selected,
    // so a gap tapped before one is chosen is no try (no red mark, the run of right answers kept).
    void theSelectionEndsWithItsPhrase() {
        auto *c = open(Quiz::phrases({"x|{txt:a}|a:1", "y|{txt:a}{txt:b}|a:1"}));
        QCOMPARE(c->currentIndex(), 1);
        c->PickEl(tile(c, "A"));
        c->CheckEl(firstGap(c));
        QVERIFY(!c->isAnswered());
        c->PickEl(tile(c, "B"));
        c->CheckEl(firstGap(c));
        QVERIFY(c->isAnswered());
        QTRY_COMPARE(c->currentIndex(), 0);
        // Both phrases offer the same letters, so a selection carried over would still point at a
        // real tile.
        QVERIFY(std::none_of(c->tiles().cbegin(), c->tiles().cend(),
                             [](const AnswerLetter &t) { return t.isSelected; }));
        QCOMPARE(c->selectedText(), std::nullopt);
        const int right = c->rightCount();
        c->CheckEl(firstGap(c));
        QVERIFY(!c->isWrong());
        QCOMPARE(c->rightCount(), right);
        QVERIFY(!c->elements()[firstGap(c)].isSolved);
    }

    // Leaving while the green mark shows: the next phrase is neither prepared nor spoken.
    void leavingDuringTheMarkSpeaksNothingMore() {
        auto *c = open(Quiz::phrases({"x|{txt:a}|a:1", "y|{txt:b}|b:1"}));
        QTRY_COMPARE(Quiz::spoken(env->engine).size(), 1);
        c->PickEl(tile(c, "B"));
        c->CheckEl(firstGap(c));
        QVERIFY(c->isAnswered());
        // The controller is destroyed after leaving, so it is watched through a pointer that turns
        // null then.
        QPointer<InlineSimpleController> watched(c);
        Navigator::instance()->back();
        QTRY_VERIFY(!watched);
        // Silence cannot be polled for, so the test waits a fixed time in which a further phrase
        // would have been heard.
        QTest::qWait(1300);
        QCOMPARE(Quiz::spoken(env->engine).size(), 1);
    }

    void emptySets_data() {
        QTest::addColumn<QByteArray>("doc");
        QTest::newRow("empty list") << QByteArray(R"({"name":"E","isRandom":false,"items":[]})");
        // Combines a missing list with random order, so a draw from nothing is covered as well.
        QTest::newRow("no list") << QByteArray(R"({"name":"E","isRandom":true})");
    }
    void emptySets() {
        QFETCH(QByteArray, doc);
        auto *c = open(doc);
        QVERIFY(c);
        QVERIFY(!c->hasData());
        c->MoveNext();
        // Index 0 is already out of range here, as there are no tiles or elements; both calls must
        // do nothing.
        c->PickEl(0);
        c->CheckEl(0);
        // Without a phrase there is nothing to skip, so the empty set shows through hasData alone.
        QVERIFY(!c->hasNothingToFill());
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output must be included after it.
QTEST_MAIN(TestInlineSimple)
#include "tst_inline_simple.moc"
