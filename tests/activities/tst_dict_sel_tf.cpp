#include "modules/activities/dict_sel_tf/dict_sel_tf_controller.h"
#include "quiz_fixture.h"
#include "shared/quiz/quiz_option.h"

#include <QTest>

class TestDictSelTf : public QObject {
    Q_OBJECT

    std::unique_ptr<ServicesFixture> env;

    DictSelTfController *open(const QString &dict) {
        return Quiz::open<DictSelTfController>(*env, RouteName::DictSelTf, dict);
    }
    static QuizOption picture(const DictSelTfController *c) { return c->picture().value<QuizOption>(); }

private slots:
    void init() { env = Quiz::makeFixture(); }
    void cleanup() {
        env.reset();
        RandomDraw::setSource({});
    }

    void firstPairIsWordZeroWithItsOwnPictureUnspoken_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("YES is right") << true;
        QTest::newRow("NO is wrong") << false;
    }
    void firstPairIsWordZeroWithItsOwnPictureUnspoken() {
        QFETCH(bool, yes);
        auto *c = open("w4");
        QCOMPARE(c->currentIndex(), 0);
        QCOMPARE(c->pictureIndex(), 0);
        QCOMPARE(c->upperWord(), QStringLiteral("W0"));
        QCOMPARE(picture(c).accessibleName, QStringLiteral("с0"));
        QTest::qWait(50);
        QCOMPARE(Quiz::spoken(env->engine), QStringList());

        c->CheckAnswer(yes);
        QCOMPARE(c->isAnswered(), yes);
        QCOMPARE(c->isWrong(), !yes);
        QCOMPARE(c->rightCount(), yes ? 1 : 0);
        if (yes) {
            // The next pair comes with its word spoken.
            QTRY_VERIFY(!c->isAnswered());
            QTRY_COMPARE(Quiz::spoken(env->engine), QStringList{"speak:" + c->upperWord().toLower()});
        } else {
            QTRY_VERIFY(!c->isWrong());
            QCOMPARE(c->currentIndex(), 0); // the pair stays
        }
    }

    void noOnATruePairThenYes() {
        env->writeDocument("dict", "quiz10", Quiz::words(3, 10));
        auto *c = open("quiz10");
        c->CheckAnswer(true);
        QTRY_VERIFY(!c->isAnswered());
        QCOMPARE(c->rating(), 0.5);
        // Find a true pair, as the learner meets one.
        for (int pair = 0; pair < 200 && !c->isTrue(); ++pair)
            c->MoveNext();
        QVERIFY(c->isTrue());
        c->CheckAnswer(false);
        QVERIFY(c->isWrong());
        QCOMPARE(c->rightCount(), 0);
        QCOMPARE(c->rating(), 0.0);
        c->CheckAnswer(false); // a second wrong press during the mark is wrong again
        QVERIFY(c->isWrong());
        QTRY_VERIFY(!c->isWrong());
        c->CheckAnswer(true);
        QVERIFY(c->isAnswered());
        QCOMPARE(c->rightCount(), 1);
        c->CheckAnswer(false); // ignored during the green mark
        QVERIFY(!c->isWrong());
        QCOMPARE(c->rightCount(), 1);
    }

    void pairsFollowTheDraws_data() {
        QTest::addColumn<QString>("dict");
        QTest::addColumn<double>("minTrue"); // share of true pairs expected, bounds far from chance
        QTest::addColumn<double>("maxTrue");
        // With two words the shown word alternates and the picture is its own in three cases of four.
        QTest::newRow("two words alternate") << "w2" << 0.65 << 0.85;
        QTest::newRow("six words") << "w6" << 0.5 << 0.67;
        // A single word is shown again, always with its own picture.
        QTest::newRow("one word") << "w1" << 1.0 << 1.0;
    }
    void pairsFollowTheDraws() {
        QFETCH(QString, dict);
        QFETCH(double, minTrue);
        QFETCH(double, maxTrue);
        auto *c = open(dict);
        const int pairs = 2000;
        int truePairs = 0;
        int previous = -1;
        for (int pair = 0; pair < pairs; ++pair) {
            c->MoveNext();
            QCOMPARE(c->lastIndex(), c->currentIndex());
            if (dict != "w1")
                QVERIFY2(c->currentIndex() != previous, "the same word twice in a row");
            QVERIFY(c->pictureIndex() >= 0 && c->pictureIndex() < c->itemCount());
            previous = c->currentIndex();
            truePairs += c->isTrue() ? 1 : 0;
        }
        const double share = double(truePairs) / pairs;
        QVERIFY2(share >= minTrue && share <= maxTrue, qPrintable(QString::number(share)));
    }

    void drawsComeThroughTheSeam() {
        // Word 2, picture of word 1 on heads: a false pair, fixed by the draws.
        QList<int> draws{2, 1, 0};
        RandomDraw::setSource([&draws](int) { return draws.isEmpty() ? 0 : draws.takeFirst(); });
        auto *c = open("w4");
        c->MoveNext();
        QCOMPARE(c->currentIndex(), 2);
        QCOMPARE(c->pictureIndex(), 1);
        QVERIFY(!c->isTrue());
        c->CheckAnswer(false);
        QVERIFY(c->isAnswered());
    }

    void wordWithoutPictureShowsItsCaption() {
        env->writeDocument(
            "dict", "caption",
            Quiz::dictOf("Caption", {"{'name':'seven','image':'/fake/7','nameAnswer':'',"
                                     "'translates':[{'lang':'ru-RU','name':'семь'}]}",
                                     "{'name':'cat','image':'/img/cat.png','nameAnswer':''}"}));
        auto *c = open("caption");
        // Here the caption does not depend on "nameAnswer": the empty one does not hide it.
        QCOMPARE(picture(c).caption, QStringLiteral("семь"));
        QCOMPARE(picture(c).background, QColor(Qt::transparent));
        QVERIFY(!picture(c).hasImage());
        // In a false pair the text belongs to the picture's word.
        QList<int> draws{1, 0, 0};
        RandomDraw::setSource([&draws](int) { return draws.isEmpty() ? 0 : draws.takeFirst(); });
        c->MoveNext();
        QCOMPARE(c->currentIndex(), 1);
        QCOMPARE(c->pictureIndex(), 0);
        QCOMPARE(picture(c).caption, QStringLiteral("семь"));
    }

    void emptyDictionariesHaveNoPair_data() {
        QTest::addColumn<QString>("dict");
        QTest::newRow("empty list") << "w0";
        QTest::newRow("no list") << "noitems";
    }
    void emptyDictionariesHaveNoPair() {
        QFETCH(QString, dict);
        auto *c = open(dict);
        QVERIFY(!c->hasData());
        c->MoveNext();
        c->CheckAnswer(true);
        c->CheckAnswer(false);
        QVERIFY(!c->isAnswered() && !c->isWrong());
        QCOMPARE(picture(c).caption, QString());
    }
};

QTEST_MAIN(TestDictSelTf)
#include "tst_dict_sel_tf.moc"
