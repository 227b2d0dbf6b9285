/*
 * Drives the spelling screen through its controller: a test writes a dictionary document, opens
 * the route on it, places tiles or types characters, and reads the state back. A function ending
 * in _data supplies the rows for the test of the same name. The right and the wrong marks end by
 * themselves after a while, so the tests wait for that with the QTRY macros before they go on.
 * Some tests also count spoken texts, and these first wait for the opening word to be spoken.
 */
#include "data/models/answer_letter.h"
#include "modules/activities/dict_write/dict_write_controller.h"
#include "quiz_fixture.h"
#include "shared/quiz/quiz_option.h"

#include <QTest>

#include <algorithm>

class TestDictWrite : public QObject {
    Q_OBJECT

    std::unique_ptr<ServicesFixture> env;

    DictWriteController *open(const QString &dict) {
        return Quiz::open<DictWriteController>(*env, RouteName::DictWrite, dict);
    }
    // A dictionary of one word; the separator and "isBlur" are written when given.
    void writeWord(const QByteArray &item, const QString &separator = {}, const QJsonValue &isBlur = {}) {
        // The document is parsed back into an object so that top-level keys can be added beside
        // the word list.
        QJsonObject doc = QJsonDocument::fromJson(Quiz::dictOf("Spell", {item})).object();
        if (!separator.isEmpty())
            doc.insert("separator", separator);
        if (!isBlur.isUndefined())
            doc.insert("isBlur", isBlur);
        env->writeDocument("dict", "spell", QJsonDocument(doc).toJson());
    }
    // Places an unused tile reading `text`: the first such tile, or the last with `last` set.
    static void place(DictWriteController *c, const QString &text, bool last = false) {
        // The index is one into the shuffled letters(), which is what CheckAnswer takes, not a
        // position in the word.
        int found = -1;
        for (int i = 0; i < c->letters().size(); ++i) {
            // Without `last` the first match sticks, because found is no longer negative; with it
            // each later match replaces the earlier one. For tiles P A L P E and the text P, that
            // gives 0 or 3.
            if (!c->letters()[i].isUsed && c->letters()[i].text == text && (found < 0 || last))
                found = i;
        }
        // A failed QVERIFY2 returns from this helper, not from the test that called it: the
        // failure is recorded and the test runs on without the tile.
        QVERIFY2(found >= 0, qPrintable("no unused tile " + text));
        c->CheckAnswer(found);
    }
    // Sorting makes the result independent of the shuffle, while a letter that occurs twice still
    // counts twice.
    static QStringList tileTexts(const DictWriteController *c) {
        QStringList texts;
        for (const AnswerLetter &letter : c->letters())
            texts << letter.text;
        std::sort(texts.begin(), texts.end());
        return texts;
    }

private slots:
    // Qt Test runs init and cleanup around each data row too, so no row sees documents or speech
    // left by another.
    void init() { env = Quiz::makeFixture(); }
    void cleanup() {
        env.reset();
        // A random source set by one test would otherwise stay in force for the tests after it;
        // cleanup also runs when a test has failed.
        RandomDraw::setSource({});
    }

    void tilesOfASpelling_data() {
        QTest::addColumn<QString>("spelling");
        QTest::addColumn<QStringList>("tiles");

        QTest::newRow("cat") << "cat" << QStringList{"C", "A", "T"};
        QTest::newRow("a group in round brackets") << "(th)ink" << QStringList{"TH", "I", "N", "K"};
        QTest::newRow("a group in square brackets") << "[sh]ip" << QStringList{"SH", "I", "P"};
        QTest::newRow("a space is a tile")
            << "ice cream" << QStringList{"I", "C", "E", " ", "C", "R", "E", "A", "M"};
        QTest::newRow("a letter twice") << "apple" << QStringList{"A", "P", "P", "L", "E"};
        // The closing bracket ends a group even if none was opened, so C is followed by an empty
        // tile.
        QTest::newRow("a closing bracket alone makes an empty tile")
            << "c)at" << QStringList{"C", "", "A", "T"};
        QTest::newRow("a group left open makes no tile") << "(ab" << QStringList{};
        QTest::newRow("letters before an open group stay") << "x(ab" << QStringList{"X"};
        QTest::newRow("an empty group") << "a()b" << QStringList{"A", "", "B"};
        QTest::newRow("nothing to spell") << "" << QStringList{};
        QTest::newRow("a character beyond 16 bits is one tile")
            << QString::fromUtf8("a🍎") << QStringList{"A", QString::fromUtf8("🍎")};
    }
    void tilesOfASpelling() {
        QFETCH(QString, spelling);
        QFETCH(QStringList, tiles);
        QCOMPARE(AnswerLetter::splitSpelling(spelling), tiles);

        // Through the screen: "nameAnswer" is spelled (even empty), the tiles are shuffled and
        // `expected` keeps the order.
        QJsonObject item{{"name", "word"}, {"nameAnswer", spelling}};
        env->writeDocument(
            "dict", "spell",
            QJsonDocument(QJsonObject{{"name", "Spell"}, {"items", QJsonArray{item}}}).toJson());
        auto *c = open("spell");
        QVERIFY(c);
        // expected() must match in order, whereas the tiles on screen can be compared just as a
        // sorted collection.
        QCOMPARE(c->expected(), tiles);
        QStringList sorted = tiles;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(tileTexts(c), sorted);
        QCOMPARE(c->hasNoTiles(), tiles.isEmpty());
        QCOMPARE(c->upperWord(), QStringLiteral("WORD")); // the word block shows "name"
    }

    // A word without a picture shows a text in the picture's place; it never shows the text to
    // spell, before or after tiles are placed.
    void thePictureNeverSpellsTheAnswer_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("caption");

        QTest::newRow("an answer text is shown by its translation")
            << QByteArray("{'name':'second','nameAnswer':'2nd','image':'/fake/2',"
                          "'translates':[{'lang':'ru-RU','name':'второй'}]}")
            << QStringLiteral("второй");
        // The name "think" equals the answer "(th)ink" once the brackets are dropped, so a caption
        // showing the name would give the spelling away.
        QTest::newRow("letter case and brackets do not hide it")
            << QByteArray("{'name':'think','nameAnswer':'(th)ink','image':'/fake/t',"
                          "'translates':[{'lang':'ru-RU','name':'думать'}]}")
            << QStringLiteral("думать");
        QTest::newRow("without a translation nothing is shown")
            << QByteArray("{'name':'ten','nameAnswer':'10','image':'/fake/10'}") << QString();
        QTest::newRow("a word without translation would show itself")
            << QByteArray("{'name':'cat','image':'/fake/cat'}") << QString();
        QTest::newRow("a translation is shown as before")
            << QByteArray("{'name':'cat','image':'/fake/cat','translates':[{'lang':'ru-RU','name':'кошка'}]}")
            << QStringLiteral("кошка");
    }
    void thePictureNeverSpellsTheAnswer() {
        QFETCH(QByteArray, item);
        QFETCH(QString, caption);
        writeWord(item);
        auto *c = open("spell");
        QVERIFY(c);
        QCOMPARE(c->picture().value<QuizOption>().caption, caption);
        // first() needs a non-empty list, so a new row here must have at least one letter to
        // spell.
        place(c, c->expected().first());
        QCOMPARE(c->picture().value<QuizOption>().caption, caption);
    }

    void placingTilesWritesTheAnswerLine_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("no separator") << "" << QStringList{"C", "CA", "CAT"};
        // The separator follows the last tile as well, hence C-A-T- and not C-A-T.
        QTest::newRow("a dash after every tile") << "-" << QStringList{"C-", "C-A-", "C-A-T-"};
    }
    void placingTilesWritesTheAnswerLine() {
        QFETCH(QString, separator);
        QFETCH(QStringList, lines);
        writeWord("{'name':'cat'}", separator);
        auto *c = open("spell");
        // Waiting for the first word here makes the count of two at the end stand for the next
        // word.
        QTRY_COMPARE(Quiz::spoken(env->engine), QStringList{"speak:cat"});
        const QStringList letters{"C", "A", "T"};
        for (int i = 0; i < 3; ++i) {
            // Checked before each tile, so that nothing but the third one can complete the word.
            QVERIFY(!c->isAnswered());
            place(c, letters[i]);
            QCOMPARE(c->answerText(), lines[i]);
        }
        QVERIFY(c->isAnswered());
        QCOMPARE(c->rightCount(), 1);
        QTRY_VERIFY(!c->isAnswered());
        QCOMPARE(c->answerText(), QString()); // the next word (the only one, again), spoken
        // expected() holds just the letters still to place, so a full list shows that the word has
        // started afresh.
        QCOMPARE(c->expected(), letters);
        QTRY_COMPARE(Quiz::spoken(env->engine).size(), 2);
    }

    void eitherOfTwoAlikeTilesGoesFirst() {
        writeWord("{'name':'apple'}");
        auto *c = open("spell");
        place(c, "A");
        // Takes the later P first, then the one left over: a tile is judged by its text, not by
        // which of the two it is.
        place(c, "P", true);
        place(c, "P");
        QCOMPARE(c->answerText(), QStringLiteral("APP"));
        QVERIFY(!c->isWrong());
    }

    void wrongTileEmptiesTheRatingAndLeavesTheLine() {
        writeWord("{'name':'cat'}");
        auto *c = open("spell");
        // One completed word brings the count to 1, so that the drop to 0 below can be seen.
        for (const char *letter : {"C", "A", "T"})
            place(c, letter);
        QTRY_VERIFY(!c->isAnswered());
        QCOMPARE(c->rightCount(), 1);
        place(c, "C");
        // T belongs to the word, but A is due after C, so this is wrong by order.
        place(c, "T");
        QVERIFY(c->isWrong());
        QCOMPARE(c->rightCount(), 0);
        QCOMPARE(c->answerText(), QStringLiteral("C"));
        QCOMPARE(c->expected().first(), QStringLiteral("A"));
        QTRY_VERIFY(!c->isWrong());
        place(c, "A");
        QCOMPARE(c->answerText(), QStringLiteral("CA"));
    }

    void rightLastTileDuringTheRedMarkCompletesOnce() {
        writeWord("{'name':'cat'}");
        auto *c = open("spell");
        QTRY_COMPARE(Quiz::spoken(env->engine).size(), 1);
        place(c, "C");
        place(c, "A");
        QVERIFY(c->typeCharacter("z")); // a letter no tile holds: a wrong tile
        QVERIFY(c->isWrong());
        // The last tile lands while the wrong mark is still showing, so the end of that mark and
        // the end of the right mark both lie ahead.
        place(c, "T");
        QVERIFY(c->isAnswered());
        QCOMPARE(c->rightCount(), 1);
        QTRY_VERIFY(!c->isWrong());
        QTRY_VERIFY(!c->isAnswered());
        // Leaves time for a second, unwanted move to another word to show itself in the counts
        // below.
        QTest::qWait(3 * Quiz::MarkMs);
        QCOMPARE(c->rightCount(), 1);
        QCOMPARE(Quiz::spoken(env->engine).size(), 2); // one next word, not two
        QCOMPARE(c->answerText(), QString());
    }

    void blurComesFromTheDictionaryAndCarriesOn_data() {
        QTest::addColumn<QJsonValue>("isBlur");
        QTest::addColumn<bool>("blurred");
        QTest::newRow("isBlur false: sharp") << QJsonValue(false) << false;
        QTest::newRow("isBlur true") << QJsonValue(true) << true;
        // An undefined value makes writeWord leave the key out of the document.
        QTest::newRow("no isBlur: blurred") << QJsonValue(QJsonValue::Undefined) << true;
    }
    void blurComesFromTheDictionaryAndCarriesOn() {
        QFETCH(QJsonValue, isBlur);
        QFETCH(bool, blurred);
        writeWord("{'name':'cat'}", {}, isBlur);
        auto *c = open("spell");
        QCOMPARE(c->isTextBlurred(), blurred);
        // The learner's choice must outlast the word: with isBlur true the text turns sharp here
        // and has to be sharp still when the next word comes.
        c->ToggleTextBlur();
        for (const char *letter : {"C", "A", "T"})
            place(c, letter);
        QTRY_VERIFY(!c->isAnswered());
        QCOMPARE(c->isTextBlurred(), !blurred);
    }

    void typingPlacesTiles() {
        // The tiles are TH, I, N, a space, I, C and E.
        writeWord("{'name':'thin ice','nameAnswer':'(th)in ice'}");
        auto *c = open("spell");
        QVERIFY(c->typeCharacter("t")); // the start of TH: nothing placed yet
        QCOMPARE(c->answerText(), QString());
        QVERIFY(!c->isWrong());
        QVERIFY(c->typeCharacter("h"));
        QCOMPARE(c->answerText(), QStringLiteral("TH"));
        // A capital and a small letter are both accepted for the tiles, which are in capitals.
        QVERIFY(c->typeCharacter("I"));
        QVERIFY(c->typeCharacter("n"));
        QVERIFY(c->typeCharacter(" "));
        QCOMPARE(c->answerText(), QStringLiteral("THIN "));
        QVERIFY(c->typeCharacter("e")); // E is a tile, but not the next one
        QVERIFY(c->isWrong());
        QCOMPARE(c->answerText(), QStringLiteral("THIN "));
        QVERIFY(!c->typeCharacter(QString())); // keys without text are left to the screen
        QVERIFY(!c->typeCharacter(QStringLiteral("\t")));
    }

    void aWordWithNothingToSpellLetsTheLearnerGoOn() {
        env->writeDocument("dict", "blank",
                           Quiz::dictOf("Blank", {"{'name':'gap','nameAnswer':''}", "{'name':'cat'}"}));
        RandomDraw::setSource([](int) { return 0; }); // the word without letters first
        auto *c = open("blank");
        QCOMPARE(c->currentIndex(), 0);
        QVERIFY(c->hasNoTiles());
        // There is no tile 0 here, and the call must pass without marking anything wrong.
        c->CheckAnswer(0);
        QVERIFY(!c->typeCharacter("g"));
        QVERIFY(!c->isWrong());
        c->skipWord();
        // The source still answers 0, yet the second word comes: the word just shown is not
        // repeated while there is another.
        QCOMPARE(c->currentIndex(), 1);
        QVERIFY(!c->hasNoTiles());
        c->skipWord(); // only a word without letters is skipped
        QCOMPARE(c->currentIndex(), 1);
    }

    // This test writes no documents, so the dictionaries named in the rows must come with the
    // fixture.
    void smallDictionaries_data() {
        QTest::addColumn<QString>("dict");
        QTest::addColumn<bool>("hasData");
        QTest::newRow("no list") << "noitems" << false;
        QTest::newRow("empty list") << "w0" << false;
        QTest::newRow("one word, asked again") << "w1" << true;
        QTest::newRow("two words alternate") << "w2" << true;
    }
    void smallDictionaries() {
        QFETCH(QString, dict);
        QFETCH(bool, hasData);
        auto *c = open(dict);
        QCOMPARE(c->hasData(), hasData);
        int previous = c->currentIndex();
        // If the next word were drawn evenly from both, twenty changes in a row would happen by
        // luck about once in a million runs (2 to the power 20).
        for (int word = 0; word < 20; ++word) {
            c->MoveNext();
            if (dict == "w2")
                QVERIFY(c->currentIndex() != previous);
            previous = c->currentIndex();
        }
        c->CheckAnswer(0);
        // False even for a dictionary with no words: hasNoTiles() speaks of a word with nothing to
        // spell, and hasData() of missing words.
        QVERIFY(!c->hasNoTiles());
    }
};

// The test class has Q_OBJECT in a .cpp, so the moc file must be included here, after the class.
QTEST_MAIN(TestDictWrite)
#include "tst_dict_write.moc"
