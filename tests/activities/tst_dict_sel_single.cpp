/*
 * Drives a quiz in which the word asked is itself one of up to four options, and the right answer
 * is told by its dictionary index and not by its text. Each test opens the controller on a
 * dictionary from the shared fixture or on one written just before, then answers or moves on and
 * reads back the state. An answer sets a mark that ends by itself later, so tests wait for it to
 * clear before they look at what follows. Speech is read from the calls recorded by the fixture's
 * engine.
 */
#include "modules/activities/dict_sel_single/dict_sel_single_controller.h"
#include "quiz_fixture.h"
#include "shared/quiz/quiz_option.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <optional>

class TestDictSelSingle : public QObject {
    Q_OBJECT

    std::unique_ptr<ServicesFixture> env;

    DictSelSingleController *open(const QString &dict) {
        return Quiz::open<DictSelSingleController>(*env, RouteName::DictSelSingle, dict);
    }
    // Returns the first offered index that is not the question, or -1 when there is none, as with
    // a one-word dictionary. Callers that need a real wrong answer therefore use dictionaries with
    // several words.
    static int wrongOption(const DictSelSingleController *c) {
        for (int index : c->answerIndexes()) {
            if (index != c->currentIndex())
                return index;
        }
        return -1;
    }

private slots:
    void init() { env = Quiz::makeFixture(); }
    // Drops the fixture before init() builds the next one, and releases the draws that a test may
    // have pinned.
    void cleanup() {
        env.reset();
        RandomDraw::setSource({});
    }

    void questionsAndTheirOptions_data() {
        QTest::addColumn<QString>("dict");
        // Zero also stands for "no question", which is why hasData() is checked against options >
        // 0.
        QTest::addColumn<int>("options");

        QTest::newRow("four words: all four, never the same question twice") << "w4" << 4;
        QTest::newRow("six words") << "w6" << 4;
        QTest::newRow("three words: the three there are") << "w3" << 3;
        QTest::newRow("two words alternate") << "w2" << 2;
        QTest::newRow("one word is asked again") << "w1" << 1;
        QTest::newRow("empty list: no question") << "w0" << 0;
        QTest::newRow("no list: no question") << "noitems" << 0;
    }
    void questionsAndTheirOptions() {
        QFETCH(QString, dict);
        QFETCH(int, options);
        auto *c = open(dict);
        QVERIFY(c);
        QCOMPARE(c->hasData(), options > 0);
        // No index is -1, so the first question passes the comparison with the previous one.
        int previous = -1;
        for (int question = 0; question < 200; ++question) {
            // Fetched anew in each round and not used after MoveNext(), since the options change
            // with the question.
            const QList<int> &offered = c->answerIndexes();
            QCOMPARE(offered.size(), options);
            QVERIFY(std::is_sorted(offered.cbegin(), offered.cend())); // dictionary order
            // The sort check accepts equal neighbours: {1, 1, 2, 3} would pass it, but its set has
            // three members, not four.
            QCOMPARE(QSet<int>(offered.cbegin(), offered.cend()).size(), options);
            QCOMPARE(c->answerButtons().size(), options);
            if (options > 0) {
                QVERIFY(offered.contains(c->currentIndex()));
                // A single word has to follow itself, so the rule starts at two words.
                if (options > 1)
                    QVERIFY2(c->currentIndex() != previous, "the same word twice in a row");
            }
            // Four different indexes in order out of four words leave just one possible list.
            if (dict == "w4")
                QCOMPARE(offered, (QList<int>{0, 1, 2, 3}));
            previous = c->currentIndex();
            c->MoveNext();
        }
    }

    // Beside a question with a "nameAnswer" no two options share one (an absent one counts as a
    // value of its own); when too few distinct values are left, fewer options are offered.
    void optionsNeverShareTheQuestionsKindOfAnswer_data() {
        QTest::addColumn<QStringList>("answers"); // "-" for a word without "nameAnswer"

        // Five words but four distinct answers: when word 0 is asked, word 1 is kept out and the
        // other three fill the places.
        QTest::newRow("two words answer 1") << QStringList{"1", "1", "2", "3", "4"};
        // Two distinct answers, so two options are offered although there are four words.
        QTest::newRow("three of four answer 1") << QStringList{"1", "1", "1", "2"};
        // For the question answering "1", the three words without an answer count as one value,
        // giving three options; for a question without an answer, four of the five words are
        // offered.
        QTest::newRow("words without one") << QStringList{"-", "-", "1", "2", "-"};
        // A question with an empty answer gets all four words. One answering "1" gets two options,
        // because the two empty answers count as the same value.
        QTest::newRow("empty answers are no rule") << QStringList{"", "", "1", "1"};
    }
    void optionsNeverShareTheQuestionsKindOfAnswer() {
        QFETCH(QStringList, answers);
        QList<QByteArray> items;
        // Runs parallel to items, so a dictionary index from the controller can be used here
        // directly. An absent answer is nullopt, which differs from an empty string.
        QList<std::optional<QString>> values;
        for (int i = 0; i < answers.size(); ++i) {
            if (answers[i] == "-") {
                items << QStringLiteral("{'name':'w%1'}").arg(i).toUtf8();
                values << std::nullopt;
            } else {
                items << QStringLiteral("{'name':'w%1','nameAnswer':'%2'}").arg(i).arg(answers[i]).toUtf8();
                values << answers[i];
            }
        }
        env->writeDocument("dict", "answers", Quiz::dictOf("Answers", items));
        auto *c = open("answers");
        // The questions are drawn, so many rounds are needed to meet each kind of word in the row.
        for (int question = 0; question < 300; ++question) {
            const std::optional<QString> &asked = values[c->currentIndex()];
            const QList<int> &offered = c->answerIndexes();
            if (asked && !asked->isEmpty()) {
                QList<std::optional<QString>> seen;
                for (int index : offered) {
                    // Two nullopt values compare equal, so a second word without an answer is
                    // caught here as well.
                    QVERIFY2(!seen.contains(values[index]),
                             qPrintable(
                                 QStringLiteral("question %1 offered %2").arg(c->currentIndex()).arg(index)));
                    seen << values[index];
                }
                // As many options as there are distinct values, up to four.
                QList<std::optional<QString>> distinct;
                for (const auto &value : values) {
                    if (!distinct.contains(value))
                        distinct << value;
                }
                QCOMPARE(offered.size(), std::min<qsizetype>(4, distinct.size()));
            } else {
                // Without a non-empty answer on the question nothing is held back, and only the
                // number of words limits the options.
                QCOMPARE(offered.size(), std::min<qsizetype>(4, values.size()));
            }
            c->MoveNext();
        }
    }

    void rightAnswerFillsTheRatingAtOnceThenTheNextWordIsSpoken() {
        auto *c = open("w6");
        const int first = c->currentIndex();
        // Speech comes some time after opening, so the comparison is retried while events run.
        QTRY_COMPARE(Quiz::spoken(env->engine), QStringList{"speak:w" + QString::number(first)});
        c->CheckAnswer(first);
        QVERIFY(c->isAnswered());
        QCOMPARE(c->rightCount(), 1);
        QCOMPARE(c->currentIndex(), first); // the next question comes after the mark
        c->CheckAnswer(first);              // taps during the green mark count for nothing
        // Any other offered word would be wrong here, yet during the green mark it must neither
        // count nor show red.
        c->CheckAnswer(wrongOption(c));
        QCOMPARE(c->rightCount(), 1);
        QVERIFY(!c->isWrong());
        QTRY_VERIFY(!c->isAnswered());
        QVERIFY(c->currentIndex() != first);
        // The recorded list still holds the first word, so the second entry is awaited before
        // last() is read.
        QTRY_COMPARE(Quiz::spoken(env->engine).size(), 2);
        QCOMPARE(Quiz::spoken(env->engine).last(), "speak:w" + QString::number(c->currentIndex()));
        QCOMPARE(c->rightCount(), 1);
    }

    // One right answer first brings the rating to 0.5, so that the wrong one has something to take
    // away.
    void wrongAnswerEmptiesTheRatingAndKeepsTheQuestion() {
        env->writeDocument("dict", "quiz10", Quiz::words(6, 10));
        auto *c = open("quiz10");
        c->CheckAnswer(c->currentIndex());
        QTRY_VERIFY(!c->isAnswered());
        QCOMPARE(c->rating(), 0.5);

        const int question = c->currentIndex();
        c->CheckAnswer(wrongOption(c));
        QVERIFY(c->isWrong());
        QCOMPARE(c->rightCount(), 0); // at once, with the red mark
        QTRY_VERIFY(!c->isWrong());
        QCOMPARE(c->currentIndex(), question);
        // The same question can still be answered after the red mark, and the count restarts at 1
        // and does not return to 2.
        c->CheckAnswer(question);
        QVERIFY(c->isAnswered());
        QCOMPARE(c->rightCount(), 1);
    }

    void aWordWrittenTheSameIsStillAnotherWord() {
        env->writeDocument("dict", "twins", Quiz::dictOf("Twins", {"{'name':'cat'}", "{'name':'cat'}"}));
        auto *c = open("twins");
        // With two words the indexes are 0 and 1, so 1 minus the current one is the twin.
        const int other = 1 - c->currentIndex();
        c->CheckAnswer(other);
        QVERIFY(c->isWrong());
    }

    // The blur is lifted once and must stay off through both ways to a new question: the automatic
    // one after a right answer and a direct MoveNext().
    void revealedWordStaysRevealed() {
        auto *c = open("w4");
        QVERIFY(c->isTextBlurred());
        c->ToggleTextBlur();
        QVERIFY(!c->isTextBlurred());
        c->CheckAnswer(c->currentIndex());
        QTRY_VERIFY(!c->isAnswered());
        c->MoveNext();
        QVERIFY(!c->isTextBlurred());
    }

    // The portrait rows and the square lie on one line, 0.4 × width − 16: 600 gives 224, 500 gives
    // 184 and 360 gives 128. At width 0 that line would give −16, but the expected side is 0.
    void optionSide_data() {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<int>("side");
        QTest::newRow("landscape 1000x800") << QSizeF(1000, 800) << 264;
        QTest::newRow("portrait 600x1000") << QSizeF(600, 1000) << 224;
        QTest::newRow("large window") << QSizeF(2560, 1600) << 350;
        QTest::newRow("square counts as portrait") << QSizeF(500, 500) << 184;
        QTest::newRow("smallest window") << QSizeF(360, 560) << 128;
        QTest::newRow("no window yet") << QSizeF(0, 0) << 0;
    }
    void optionSide() {
        QFETCH(QSizeF, window);
        QFETCH(int, side);
        // A static function of the two lengths, so no dictionary or controller is opened.
        QCOMPARE(DictSelSingleController::optionSide(window.width(), window.height()), side);
    }

    void optionsAreNamedWithoutGivingTheWordAway() {
        env->writeDocument(
            "dict", "mixed",
            Quiz::dictOf(
                "Mixed",
                {"{'name':'cat','image':'/img/cat.png','translates':[{'lang':'ru-RU','name':'кошка'}]}",
                 "{'name':'seven','image':'/fake/7','nameAnswer':'7'}",
                 "{'name':'blank','image':'/fake/x','nameAnswer':''}", "{'name':'red','bg':'#F44336'}"}));
        // The first word is asked: it has no "nameAnswer", so all four are offered.
        RandomDraw::setSource([](int) { return 0; });
        auto *c = open("mixed");
        QCOMPARE(c->currentIndex(), 0);
        QStringList names, captions, keys;
        // Options come in dictionary order, so the three lists can be compared by position without
        // sorting.
        for (const QVariant &value : c->answerButtons()) {
            const auto option = value.value<QuizOption>();
            names << option.accessibleName;
            captions << option.caption;
            keys << option.keyHint;
        }
        // The translation names the first option and "nameAnswer" the second. The third has an
        // empty "nameAnswer" and the fourth has none, so they fall back to their position counted
        // from 1; the English word appears in no case.
        QCOMPARE(names, (QStringList{"кошка", "7", "Picture 3", "Picture 4"}));
        QCOMPARE(captions, (QStringList{"", "7", "", ""})); // a caption only in place of a picture
        QCOMPARE(keys, (QStringList{"1", "2", "3", "4"}));
    }
};

// Supplies main() and runs the private slots; the .moc include below has to stay after the class.
QTEST_MAIN(TestDictSelSingle)
#include "tst_dict_sel_single.moc"
