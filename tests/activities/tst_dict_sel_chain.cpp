/*
 * Drives a quiz in which an option is right when it begins with the last character of the word
 * asked. Tests either write a small dictionary through the shared fixture or use one it already
 * has, open the controller on it by name, and then call the controller directly. A written
 * dictionary has to be in place before open() names it. The random draws are shared state too: a
 * test pins them when it needs a known question, and cleanup() releases them.
 */
#include "modules/activities/dict_sel_chain/dict_sel_chain_controller.h"
#include "quiz_fixture.h"
#include "shared/quiz/quiz_option.h"

#include <QSet>
#include <QTest>

namespace {
// An empty name still gives an entry, {'name':''}, so item indexes stay in step with the list
// passed in. Names go in unescaped, so one with an apostrophe would break the quoting.
QList<QByteArray> named(const QStringList &names) {
    QList<QByteArray> items;
    for (const QString &name : names)
        items << QStringLiteral("{'name':'%1'}").arg(name).toUtf8();
    return items;
}
} // namespace

class TestDictSelChain : public QObject {
    Q_OBJECT

    std::unique_ptr<ServicesFixture> env;

    DictSelChainController *open(const QString &dict) {
        return Quiz::open<DictSelChainController>(*env, RouteName::DictSelChain, dict);
    }
    // options() holds indexes into the dictionary's items, so the names are looked up in the
    // controller's own dictionary, in the order offered.
    QStringList optionNames(const DictSelChainController *c) const {
        QStringList names;
        for (int index : c->options())
            names << c->dictbase()->items->at(index).name;
        return names;
    }

private slots:
    void init() { env = Quiz::makeFixture(); }
    // Runs after every data row as well as every plain test, so a pinned draw cannot leak into the
    // next one.
    void cleanup() {
        env.reset();
        RandomDraw::setSource({});
    }

    // Followers begin with the question's last character, compared exactly: "Tom" does not
    // follow "cat"; the question may follow itself; fewer than four are offered as they are.
    void followersOfAQuestion_data() {
        QTest::addColumn<QStringList>("words"); // the first is asked
        QTest::addColumn<QStringList>("followers");
        QTest::addColumn<int>("offered");
        // Six words begin with a "t" in either case, but "Tom" is out, which leaves five for four
        // places.
        QTest::newRow("cat: four of five t-words")
            << QStringList{"cat", "tiger", "tree", "table", "tomato", "train", "Tom"}
            << QStringList{"tiger", "tree", "table", "tomato", "train"} << 4;
        QTest::newRow("dad follows itself")
            << QStringList{"dad", "dog", "duck", "cat"} << QStringList{"dad", "dog", "duck"} << 3;
        // An empty name has no first character to match, so "tea" is the only follower of "cat".
        QTest::newRow("words without a name are passed over")
            << QStringList{"cat", "", "tea", ""} << QStringList{"tea"} << 1;
    }
    void followersOfAQuestion() {
        QFETCH(QStringList, words);
        QFETCH(QStringList, followers);
        QFETCH(int, offered);
        env->writeDocument("dict", "chain", Quiz::dictOf("Chain", named(words)));
        RandomDraw::setSource([](int) { return 0; }); // the first word with followers is asked
        auto *c = open("chain");
        QCOMPARE(c->currentIndex(), 0);
        // The draws vary again from here; pinned at 0 they could not be relied on to bring up
        // different followers.
        RandomDraw::setSource({});
        QSet<QString> seen;
        for (int draw = 0; draw < 60; ++draw) {
            // Draws the options again for the same question, so the expected followers hold for
            // all 60 rounds.
            c->FindSimilar4();
            const QStringList names = optionNames(c);
            QCOMPARE(names.size(), offered);
            QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), offered);
            for (const QString &name : names)
                QVERIFY2(followers.contains(name), qPrintable(name));
            seen.unite(QSet<QString>(names.cbegin(), names.cend()));
        }
        // Four options cannot show all five t-words at once, so only the union over the rounds can
        // prove that none is left out. With even draws a given word misses one round in five, and
        // missing all 60 is practically impossible.
        QCOMPARE(seen, QSet<QString>(followers.cbegin(), followers.cend()));
    }

    // Each of these words has a follower other than itself, for example cat, tea, apple, egg,
    // goat, tiger, rat and back to tea, so no question can get stuck.
    void everyPickIsRightAndTheRatingNeverFalls() {
        env->writeDocument(
            "dict", "chain",
            Quiz::dictOf("Chain", named({"cat", "tea", "apple", "egg", "goat", "tiger", "rat"})));
        auto *c = open("chain");
        int previous = -1;
        for (int question = 0; question < 12; ++question) {
            QVERIFY(c->currentIndex() != previous);
            previous = c->currentIndex();
            QVERIFY(!c->options().isEmpty());
            // The last option is as right as the first, since the list holds nothing but
            // followers.
            c->chooseAt(static_cast<int>(c->options().size()) - 1);
            QVERIFY(c->isAnswered());
            QVERIFY(!c->isWrong());
            c->chooseAt(0); // during the green mark: nothing more
            QCOMPARE(c->rightCount(), question + 1);
            // The next question arrives when the mark ends; without this wait the next round would
            // still see the old one.
            QTRY_VERIFY(!c->isAnswered());
        }
    }

    // Only neighbouring questions are compared: with three words and 200 moves, words must come
    // back later.
    void neverTheSameQuestionTwice() {
        env->writeDocument("dict", "chain", Quiz::dictOf("Chain", named({"cat", "tea", "apple"})));
        auto *c = open("chain");
        int previous = c->currentIndex();
        for (int question = 0; question < 200; ++question) {
            c->MoveNext();
            QVERIFY(c->currentIndex() != previous);
            previous = c->currentIndex();
        }
    }

    void captionIsTheWordItself() {
        env->writeDocument("dict", "chain",
                           Quiz::dictOf("Chain", {"{'name':'cat','image':'/fake/c'}",
                                                  "{'name':'ten','image':'/fake/10','nameAnswer':'10'}",
                                                  "{'name':'tub','nameAnswer':''}"}));
        // Pins the question to "cat", whose "t" makes both "ten" and "tub" options.
        RandomDraw::setSource([](int) { return 0; });
        auto *c = open("chain");
        QCOMPARE(c->currentIndex(), 0);
        QStringList captions;
        for (const QVariant &value : c->answerButtons())
            captions << value.value<QuizOption>().caption;
        // Sorting removes the order of the options from the comparison; the empty caption comes
        // first.
        captions.sort();
        // "name", not "nameAnswer"; an empty "nameAnswer" still hides it.
        QCOMPARE(captions, (QStringList{"", "ten"}));
    }

    // "ab" would need a word in "b" and "cd" one in "d", so choosing does nothing and skipping is
    // the way on.
    void nothingFollowsAnywhere() {
        env->writeDocument("dict", "stuck", Quiz::dictOf("Stuck", named({"ab", "cd"})));
        auto *c = open("stuck");
        QVERIFY(c->hasNoOptions());
        c->chooseAt(0);
        QVERIFY(!c->isAnswered());
        const int before = c->currentIndex();
        c->skipQuestion();
        QVERIFY(c->currentIndex() != before);
    }

    void smallDictionaries_data() {
        QTest::addColumn<QString>("dict");
        QTest::addColumn<bool>("hasData");
        QTest::newRow("no list") << "noitems" << false;
        QTest::newRow("empty list") << "w0" << false;
        QTest::newRow("one word") << "w1" << true;
    }
    void smallDictionaries() {
        QFETCH(QString, dict);
        QFETCH(bool, hasData);
        auto *c = open(dict);
        QCOMPARE(c->hasData(), hasData);
        // These calls are made with no question or no options in place, and none of them may earn
        // a point.
        c->MoveNext();
        c->chooseAt(0);
        c->skipQuestion();
        QCOMPARE(c->rightCount(), 0); // "w0" ends in 0, which nothing begins with
    }
};

// Q_OBJECT in a .cpp file needs the generated .moc included after the class, as below.
QTEST_MAIN(TestDictSelChain)
#include "tst_dict_sel_chain.moc"
