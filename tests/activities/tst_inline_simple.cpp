#include "inline_simple_controller.h"
#include "quiz_fixture.h"

#include <QTest>

namespace {
// An inline set; each item is "name|taskMask|answers" with answers as "name" or "name:type",
// separated by ",".
QByteArray inlineSet(const QStringList &items, bool isRandom = false, const QJsonValue &minQuiz = {}) {
    QJsonArray list;
    for (const QString &spec : items) {
        const QStringList parts = spec.split(QLatin1Char('|'));
        QJsonObject item{{"name", parts.value(0)}, {"taskMask", parts.value(1)}};
        if (parts.size() > 2) {
            QJsonArray answers;
            for (const QString &answer : parts[2].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QStringList a = answer.split(QLatin1Char(':'));
                QJsonObject o{{"name", a[0]}};
                if (a.size() > 1)
                    o["answerType"] = a[1].toInt();
                answers.append(o);
            }
            item["answers"] = answers;
        }
        list.append(item);
    }
    QJsonObject doc{{"name", "Phrases"}, {"isRandom", isRandom}, {"items", list}};
    if (!minQuiz.isUndefined())
        doc["minQuiz"] = minQuiz;
    return QJsonDocument(doc).toJson();
}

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

    InlineSimpleController *open(const QByteArray &doc) {
        env->writeDocument("inline", "phrases", doc);
        return Quiz::open<InlineSimpleController>(*env, RouteName::InlineSimple, "phrases");
    }
    static int tile(const InlineSimpleController *c, const QString &text) {
        return static_cast<int>(texts(c->tiles()).indexOf(text));
    }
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
        QTest::newRow("two letter sets and a word") << "x:1,y:1,cat" << (letters + QStringList{"cat"});
        QTest::newRow("a number set") << "7:0" << numbers;
        QTest::newRow("words in their order, not shuffled") << "b,a,c" << QStringList{"b", "a", "c"};
        QTest::newRow("another answer type is a word") << "dog:5" << QStringList{"dog"};
        QTest::newRow("no answers") << "" << QStringList{};
    }
    void tilesOfAnItem() {
        QFETCH(QString, answers);
        QFETCH(QStringList, tiles);
        auto *c = open(inlineSet({"x|{txt:a}|" + answers}));
        QVERIFY(c);
        QCOMPARE(texts(c->tiles()), tiles);
    }

    void itemsFollowInOrderOrAtRandom() {
        auto *c = open(inlineSet({"zero|{txt:a}|a", "one|{txt:a}|a", "two|{txt:a}|a"}));
        QList<int> shown{c->currentIndex()};
        for (int i = 0; i < 3; ++i) {
            c->MoveNext();
            shown << c->currentIndex();
        }
        QCOMPARE(shown, (QList<int>{1, 2, 0, 1}));

        auto *r = open(inlineSet({"zero|{txt:a}|a", "one|{txt:a}|a", "two|{txt:a}|a"}, true));
        int previous = r->currentIndex();
        for (int i = 0; i < 200; ++i) {
            r->MoveNext();
            QVERIFY(r->currentIndex() != previous);
            previous = r->currentIndex();
        }
        auto *one = open(inlineSet({"only|{txt:a}|a"}, true));
        one->MoveNext();
        QCOMPARE(one->currentIndex(), 0);
    }

    void oneSelectionFillsSeveralGaps() {
        auto *c = open(inlineSet({"banana|b{txt:a}n{txt:a}na|a:1"}));
        c->CheckEl(firstGap(c)); // before any selection: nothing, and no try
        QCOMPARE(c->elements()[1].tryCount, 0);
        QVERIFY(!c->isWrong());
        c->PickEl(tile(c, "A"));
        c->CheckEl(firstGap(c));
        QVERIFY(!c->isAnswered());
        c->CheckEl(firstGap(c));
        QVERIFY(c->isAnswered());
        QCOMPARE(c->rightCount(), 1);
    }

    void aWrongTileEndsTheRunEvenWhenThePhraseIsSolved() {
        auto *c = open(inlineSet({"a|{txt:cat}|cat,dog", "b|{txt:dog}|cat,dog"}));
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
        QCOMPARE(c->rightCount(), 1);
    }

    void minQuizGivesTheStarStep_data() {
        QTest::addColumn<QJsonValue>("minQuiz");
        QTest::addColumn<int>("starStep");
        QTest::newRow("10") << QJsonValue(10) << 2;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << 2;
        QTest::newRow("13") << QJsonValue(13) << 3;
    }
    void minQuizGivesTheStarStep() {
        QFETCH(QJsonValue, minQuiz);
        QFETCH(int, starStep);
        auto *c = open(inlineSet({"a|{txt:a}|a"}, false, minQuiz));
        QCOMPARE(c->starStep(), starStep);
    }

    void nothingToFillLetsTheLearnerGoOn_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("no gap") << "x|no gaps here|a";
        QTest::newRow("no answers") << "x|{txt:a}";
    }
    void nothingToFillLetsTheLearnerGoOn() {
        QFETCH(QString, item);
        auto *c = open(inlineSet({item, "y|{txt:b}|b"}));
        if (c->currentIndex() != 0)
            c->MoveNext();
        QCOMPARE(c->currentIndex(), 0);
        QVERIFY(c->hasNothingToFill());
        c->skipPhrase();
        QCOMPARE(c->currentIndex(), 1);
        QVERIFY(!c->hasNothingToFill());
    }

    void typingPicksTiles() {
        auto *c = open(inlineSet({"x|{txt:10} and {txt:cat}|7:0,cat"}));
        QVERIFY(c->typeCharacter("1"));
        QCOMPARE(c->selectedText(), std::optional<QString>("1"));
        QVERIFY(c->typeCharacter("0"));
        QCOMPARE(c->selectedText(), std::optional<QString>("10"));
        QVERIFY(c->typeCharacter("c"));
        QVERIFY(c->typeCharacter("A"));
        QVERIFY(c->typeCharacter("t"));
        QCOMPARE(c->selectedText(), std::optional<QString>("cat"));
        QVERIFY(!c->typeCharacter(" "));
    }

    void emptySets_data() {
        QTest::addColumn<QByteArray>("doc");
        QTest::newRow("empty list") << QByteArray("{\"name\":\"E\",\"items\":[]}");
        QTest::newRow("no list") << QByteArray("{\"name\":\"E\"}");
    }
    void emptySets() {
        QFETCH(QByteArray, doc);
        auto *c = open(doc);
        QVERIFY(c);
        QVERIFY(!c->hasData());
        c->MoveNext();
        c->PickEl(0);
        c->CheckEl(0);
        QVERIFY(!c->hasNothingToFill());
    }
};

QTEST_MAIN(TestInlineSimple)
#include "tst_inline_simple.moc"
