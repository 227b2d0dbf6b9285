// What an activity is, in one table: the words each kind needs (the rules the content build
// applies through the application's validator), and a kind added to the table alone reaching the
// course, the chooser, the route table and the validator.

#include "app/app_pages.h"
#include "app_fixture.h"
#include "core/navigation/route_names.h"
#include "data/models/activity_kinds.h"
#include "data/providers/content_checks.h"
#include "modules/course/course_controller.h"
#include "shared/chooser/activity_chooser.h"

#include <QJsonDocument>
#include <QTest>

namespace {
// Dictionary words "name" or "name=answer text".
QList<DictItem> words(const QStringList &specs) {
    // "one=1" gives the name "one" and the answer "1". "cat" leaves the answer as DictItem starts
    // with it, while "dog=" sets it to an empty text, a difference the letter writing rows rely
    // on. The running number gives each word its own picture path.
    QList<DictItem> items;
    for (const QString &spec : specs) {
        DictItem item;
        item.name = spec.section(QLatin1Char('='), 0, 0);
        item.image = QStringLiteral("/fake/%1").arg(items.size());
        if (spec.contains(QLatin1Char('=')))
            item.nameAnswer = spec.section(QLatin1Char('='), 1);
        items << item;
    }
    return items;
}

// Puts all the activities in one category over the same dictionary. Each is named after its aType,
// so the expected messages quote that word as the activity's name.
Module moduleOf(const QStringList &aTypes, const QString &dictionary) {
    QList<Activities> activities;
    for (const QString &aType : aTypes) {
        Activities a;
        a.name = aType;
        a.aType = aType;
        a.rUrl = dictionary;
        activities << a;
    }
    ModuleCat cat;
    cat.name = QStringLiteral("C");
    cat.activities = activities;
    Module module;
    module.cats = QList<ModuleCat>{cat};
    return module;
}

// Its values are chosen to be told apart in the results: five words where the strictest rows below
// ask for four, and chooser place 8, after the seven entries already there. The route must be one
// that the route table has, since the last test opens it.
ActivityKind planted() {
    ActivityKind kind;
    kind.aType = QStringLiteral("PictureQuiz");
    kind.type = LessonType::SimpleSelect;
    kind.route = RouteName::DictSelChain;
    kind.minimumWords = 5;
    kind.chooserPlace = 8;
    kind.titleKey = QStringLiteral("Acc_ChainPage");
    kind.subtitleKey = QStringLiteral("Acc_ChainPage");
    kind.image = QStringLiteral("activity_cards.png");
    return kind;
}
} // namespace

// Checks the table of kinds through those that read it. The first tests pass hand-made words and
// layouts straight to the rules; the last one also starts the application.
class TestActivityKinds : public QObject {
    Q_OBJECT

private slots:
    // The table is shared by the whole process, so a kind added by one test would still be there
    // for the next one without this.
    void cleanup() { ActivityKinds::reset(); }

    // Why a dictionary cannot carry an activity; empty when it can.
    void wordsEachKindNeeds_data() {
        QTest::addColumn<QString>("aType");
        QTest::addColumn<QStringList>("words");
        // A fragment of the expected reason, so that rows need not repeat the full sentence. An
        // empty one means that the words must be accepted.
        QTest::addColumn<QString>("refusal");
        QTest::newRow("cards, one word") << "ListSwipe" << QStringList{"cat"} << "";
        QTest::newRow("cards, none") << "ListSwipe" << QStringList{} << "at least 1 words";
        QTest::newRow("true or false, two") << "TFSelect" << QStringList{"cat", "dog"} << "";
        QTest::newRow("true or false, one") << "TFSelect" << QStringList{"cat"} << "at least 2";
        // One word below the limit; the next row stands exactly on it.
        QTest::newRow("matching, three") << "MatchSelect" << QStringList{"cat", "dog", "fox"} << "at least 4";
        QTest::newRow("matching, four") << "MatchSelect" << QStringList{"cat", "dog", "fox", "owl"} << "";
        QTest::newRow("single choice, three")
            << "SimpleSelect" << QStringList{"cat", "dog", "fox"} << "at least 4";
        // The options beside a question with an answer text must show four different texts.
        QTest::newRow("single choice, answers 1 2 3 and none")
            << "SimpleSelect" << QStringList{"one=1", "two=2", "three=3", "four"} << "";
        // Four words are enough by count, but their answers are 1, 1, 2 and 2, which makes only
        // two different texts.
        QTest::newRow("single choice, two answer texts")
            << "SimpleSelect" << QStringList{"one=1", "uno=1", "two=2", "dos=2"}
            << "four different answer texts";
        // Words without an answer text count as one option together. Five words thus give three
        // texts, 1, 2 and none, where the row with 1, 2, 3 and none reaches four.
        QTest::newRow("single choice, answers 1 2 and none")
            << "SimpleSelect" << QStringList{"one=1", "two=2", "three", "four", "five"}
            << "four different answer texts";
        QTest::newRow("letter writing, a group") << "LetterSelect" << QStringList{"cat", "(th)ink"} << "";
        QTest::newRow("letter writing, a group left open")
            << "LetterSelect" << QStringList{"cat", "(th"} << "leaves a bracket open";
        // The answer text is present but empty, so it leaves nothing to write even though the name
        // has letters.
        QTest::newRow("letter writing, no letter")
            << "LetterSelect" << QStringList{"cat", "dog="} << "gives no letter";
        // Here the name is fine and the open bracket is in the answer text, so that is examined
        // too, and square brackets count like round ones.
        QTest::newRow("letter writing, an answer left open")
            << "LetterSelect" << QStringList{"cat", "ten=1[0"} << "leaves a bracket open";
        // UNIVERSAL opens every activity of the chooser over the same words.
        QTest::newRow("universal, four") << "UNIVERSAL" << QStringList{"cat", "dog", "fox", "owl"} << "";
        // Three words would do for cards and for true or false, but matching and single choice
        // need four, and the strictest need decides.
        QTest::newRow("universal, three")
            << "UNIVERSAL" << QStringList{"cat", "dog", "fox"} << "needs at least 4";
        // The count of four passes, yet the texts are 1, 1 and two without an answer, so only two
        // differ.
        QTest::newRow("universal, two answer texts")
            << "UNIVERSAL" << QStringList{"one=1", "two=1", "three", "four"} << "four different answer texts";
        // Five words satisfy the count, and one unclosed group is still enough to refuse the whole
        // dictionary.
        QTest::newRow("universal, a group left open")
            << "UNIVERSAL" << QStringList{"cat", "dog", "fox", "owl", "(ox"} << "bracket open";
        QTest::newRow("phrases ask no words") << "InlineSelect" << QStringList{} << "";
    }
    void wordsEachKindNeeds() {
        QFETCH(QString, aType);
        QFETCH(QStringList, words);
        QFETCH(QString, refusal);
        const ActivityKind *kind = ActivityKinds::byAType(aType);
        QVERIFY(kind);
        // The leading :: is required: the fetched list called words hides the helper function of
        // that name.
        const QString reason = ActivityKinds::shortfall(*kind, ::words(words));
        if (refusal.isEmpty())
            QCOMPARE(reason, QString());
        else
            QVERIFY2(reason.contains(refusal), qPrintable(reason));
    }

    // A module's activities: a kind the application knows, over content that exists, with words
    // enough; each fault names the activity.
    void moduleProblems_data() {
        QTest::addColumn<QStringList>("aTypes");
        QTest::addColumn<QString>("dictionary");
        QTest::addColumn<QStringList>("problems");
        QTest::newRow("playable") << QStringList{"ListSwipe", "TFSelect"} << "pets" << QStringList{};
        // The dictionary has three words, so cards (1) and true or false (2) pass and only
        // matching (4) is reported.
        QTest::newRow("matching on three words")
            << QStringList{"ListSwipe", "TFSelect", "MatchSelect"} << "pets"
            << QStringList{"activity \"MatchSelect\": pets: MatchSelect needs at least 4 words, the "
                           "dictionary has 3"};
        QTest::newRow("an unknown kind") << QStringList{"Quiz"} << "pets"
                                         << QStringList{"activity \"Quiz\" has the unknown aType \"Quiz\""};
        QTest::newRow("a dictionary that is not there")
            << QStringList{"ListSwipe"} << "birds"
            << QStringList{"activity \"ListSwipe\" opens the dict \"birds\", which could not be read"};
        // "pets" exists, but among the dictionaries. Content is looked up under the sort of
        // document the kind opens, so the same name does not help here.
        QTest::newRow("phrases in place of a dictionary")
            << QStringList{"InlineSelect"} << "pets"
            << QStringList{"activity \"InlineSelect\" opens the inline \"pets\", which could not be read"};
    }
    void moduleProblems() {
        QFETCH(QStringList, aTypes);
        QFETCH(QString, dictionary);
        QFETCH(QStringList, problems);
        // The layout stands in for content on disk: found lists the names that exist for each sort
        // of document, and words holds the entries of each dictionary. "birds" is in neither.
        ContentChecks::Layout layout;
        layout.found["dict"] = {QStringLiteral("pets")};
        layout.words["pets"] = words({"cat", "dog", "fox"});
        // The whole list is compared, so a surplus message fails the row as well as a missing one.
        QCOMPARE(ContentChecks::moduleProblems(moduleOf(aTypes, dictionary), layout), problems);
    }

    // Every kind that opens a screen has it in the route table.
    void everyKindHasItsScreen() {
        QStringList routes;
        for (const Route &route : AppPages::routes())
            routes << route.name;
        for (const ActivityKind &kind : ActivityKinds::all()) {
            // A kind with an empty route opens no screen of its own and has nothing to look up.
            if (!kind.route.isEmpty())
                QVERIFY2(routes.contains(kind.route), qPrintable(kind.route));
        }
    }

    // A kind added to the table alone reaches the validator, the content build's list, the
    // chooser and the course, which opens its screen from the route table.
    void aPlantedKindReachesEveryReader() {
        // Must come before the readers are asked, since everything below expects the kind to be in
        // the table.
        ActivityKinds::add(planted());

        ContentChecks::Layout layout;
        layout.found["dict"] = {QStringLiteral("pets")};
        // Four words, one fewer than the planted kind asks for, so the message must carry the
        // kind's own minimum of 5.
        layout.words["pets"] = words({"cat", "dog", "fox", "owl"});
        QCOMPARE(
            ContentChecks::moduleProblems(moduleOf({"PictureQuiz"}, "pets"), layout),
            QStringList{
                "activity \"PictureQuiz\": pets: PictureQuiz needs at least 5 words, the dictionary has 4"});
        // The fifth word reaches the minimum exactly, and the complaint has to disappear.
        layout.words["pets"] = words({"cat", "dog", "fox", "owl", "cow"});
        QCOMPARE(ContentChecks::moduleProblems(moduleOf({"PictureQuiz"}, "pets"), layout), QStringList());
        // The text is searched without a blank after the colon, so the list has to be written as
        // compact JSON.
        QVERIFY(ContentChecks::kindsJson().contains("\"aType\":\"PictureQuiz\""));

        QStringList chooser;
        for (const QVariant &entry : ActivityChooser::entries())
            chooser << entry.toMap().value("route").toString();
        // Place 8 sorts behind the others, so the planted kind has to be the final entry.
        QCOMPARE(chooser.last(), RouteName::DictSelChain);
        QCOMPARE(ActivityChooser::minimumWords(RouteName::DictSelChain), 5);

        AppFixture::Options options;
        // No server is used; the module and its dictionary are the two documents written below,
        // before the application starts.
        options.server = ServicesFixture::Server::None;
        AppFixture env(options);
        env.writeDocument("module", "planted",
                          QJsonDocument::fromJson(R"({"name": "Planted", "cats": [
            {"name": "C", "activities": [{"name": "Pictures", "aType": "PictureQuiz", "rUrl": "pets"}]}]})")
                              .toJson());
        // Five words again, so that the dictionary also meets the planted kind's minimum when its
        // screen opens.
        env.writeDocument("dict", "pets",
                          ServicesFixture::dictionary("Pets", {"cat", "dog", "fox", "owl", "cow"}));
        QVERIFY(env.start(RouteName::NotFound));
        env.nav->toNamed(RouteName::Module, QStringList{"planted", "Planted"});
        auto *course = qobject_cast<CourseController *>(env.nav->currentController());
        QVERIFY(course);
        // The controller is there as soon as the route is pushed, but its categories are read only
        // after the load has ended.
        QTRY_VERIFY(!course->isLoading());
        const CourseActivity button =
            course->cats().value(0).value<CourseCategory>().activities.value(0).value<CourseActivity>();
        QVERIFY(!button.isUnsupported);
        // Calls the controller's tap handler directly for category 0, activity 0, so no tile has
        // to be drawn or clicked.
        course->_handleTap(0, 0);
        QTRY_COMPARE(env.nav->currentRoute(), RouteName::DictSelChain);
        // Reaching the route is not enough: the navigator must also have recorded no error on the
        // way.
        QCOMPARE(env.nav->lastError(), QString());
    }
};

QTEST_MAIN(TestActivityKinds)
#include "tst_activity_kinds.moc"
