// The lists screen as the learner uses it: a list made, renamed and deleted through its dialogs,
// and the chooser offering the activities a list has words enough for.

#include "app_fixture.h"
#include "core/base/base_controller.h"
#include "core/navigation/route_names.h"
#include "data/providers/own_lists.h"
#include "modules/my_words/my_words_controller.h"
#include "modules/my_words/word_list_controller.h"

#include <QQuickItem>
#include <QTest>

// Clicks through the lists screen of a running application and checks the controllers and routes
// that result. A fixture without a server is built for each test and destroyed after it. A test
// calls openLists to navigate and wait for loading, then clicks items found by name and takes hold
// of dialogs with waitForPopup. The outcome is read back from the summaries, the current route and
// the items shown, mostly by polling, because it may arrive after the click returns.
class TestMyWordsView : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> env;

    MyWordsController *openLists() {
        env->nav->toNamed(RouteName::MyWords);
        auto *lists = qobject_cast<MyWordsController *>(env->nav->currentController());
        if (!lists || !QTest::qWaitFor([lists] { return !lists->isLoading(); }))
            return nullptr;
        return lists;
    }
    // The condition stores what it finds, so the pointer from the last poll is the one returned;
    // it stays null on a timeout, which makes qWaitFor's own result unnecessary.
    static QObject *waitForPopup(const QString &name) {
        QObject *popup = nullptr;
        QTest::qWaitFor([&popup, &name] { return (popup = AppFixture::openPopup(name)) != nullptr; });
        return popup;
    }
    // Sets the field's text as a whole instead of typing it, so an old name is replaced rather
    // than extended and odd spacing reaches the dialog unchanged.
    static void answerName(QObject *dialog, const QString &name) {
        AppFixture::popupItem(dialog, "listNameField")->setProperty("text", name);
        AppFixture::click(AppFixture::popupItem(dialog, "listNameOk"));
    }

private slots:
    void init() {
        AppFixture::Options options;
        options.server = ServicesFixture::Server::None;
        env = std::make_unique<AppFixture>(options);
        QVERIFY(env->start(RouteName::NotFound));
    }
    // Assigning a new fixture in init would build it before the old one is destroyed; the reset
    // here keeps two applications from existing at once.
    void cleanup() { env.reset(); }

    // A new list is named in its dialog and opens in the editor; it is renamed and deleted from
    // the lists screen, deleting only after the learner confirms.
    void aListIsMadeRenamedAndDeleted() {
        // This pointer is used again after the editor was opened and left, so the test relies on
        // the lists controller outliving that visit.
        MyWordsController *lists = openLists();
        QVERIFY(lists);
        QVERIFY(AppFixture::screenItem("myWordsEmpty")->isVisible());

        AppFixture::click(AppFixture::screenItem("myWordsNew"));
        QObject *dialog = waitForPopup("listNameDialog");
        QVERIFY(dialog);
        QVERIFY(!AppFixture::popupItem(dialog, "listNameOk")->isEnabled());
        // Spaces at the ends must go and the run of three inside must become one, giving "For
        // Friday" below.
        answerName(dialog, QStringLiteral("  For   Friday "));
        QTRY_COMPARE(env->nav->currentRoute(), RouteName::MyWordList);
        auto *editor = qobject_cast<WordListController *>(env->nav->currentController());
        QTRY_COMPARE(editor->title(), QStringLiteral("For Friday"));
        env->nav->back();
        QTRY_COMPARE(lists->summaries().size(), 1);
        QCOMPARE(lists->summaries().at(0).name, QStringLiteral("For Friday"));
        QVERIFY(!AppFixture::screenItem("myWordsPlay_0")->isEnabled()); // no words yet

        AppFixture::click(AppFixture::screenItem("myWordsRename_0"));
        dialog = waitForPopup("listNameDialog");
        QVERIFY(dialog);
        QCOMPARE(AppFixture::popupItem(dialog, "listNameField")->property("text").toString(), QStringLiteral("For Friday"));
        answerName(dialog, QStringLiteral("For Monday"));
        // value(0) gives a default summary if the list is empty during a poll, where at(0) would
        // be out of range.
        QTRY_COMPARE(lists->summaries().value(0).name, QStringLiteral("For Monday"));

        // Escape keeps the list; the confirmed delete removes it.
        AppFixture::click(AppFixture::screenItem("myWordsDelete_0"));
        dialog = waitForPopup("confirmDialog");
        QVERIFY(dialog);
        QTest::keyClick(env->window(), Qt::Key_Escape);
        QTRY_VERIFY(!AppFixture::openPopup("confirmDialog"));
        // A deletion started by mistake could still be on its way when the dialog closes; without
        // this pause the count could be compared too early to show it.
        QTest::qWait(50);
        QCOMPARE(lists->summaries().size(), 1);
        AppFixture::click(AppFixture::screenItem("myWordsDelete_0"));
        dialog = waitForPopup("confirmDialog");
        AppFixture::click(AppFixture::popupItem(dialog, "confirmOk"));
        QTRY_VERIFY(lists->summaries().isEmpty());
        QTRY_VERIFY(AppFixture::screenItem("myWordsEmpty")->isVisible());
    }

    // The chooser offers what the list has words enough for, and the activity chosen plays it.
    void theChooserOffersWhatTheListHasWordsFor_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("one word") << QStringList{"cat|кошка"}
                                  << QStringList{RouteName::DictCard, RouteName::DictAuto, RouteName::DictVoice};
        // The second word adds DictSelTf and DictWrite; DictSelSingle and DictMatch appear in the
        // row with four. Order counts too, because the test compares the lists whole.
        QTest::newRow("two words") << QStringList{"cat|кошка", "dog|собака"}
                                   << QStringList{RouteName::DictCard, RouteName::DictAuto, RouteName::DictSelTf,
                                                  RouteName::DictWrite, RouteName::DictVoice};
        QTest::newRow("four words") << QStringList{"cat|кошка", "dog|собака", "cow|корова", "fox|лиса"}
                                    << QStringList{RouteName::DictCard, RouteName::DictAuto, RouteName::DictSelSingle,
                                                   RouteName::DictSelTf, RouteName::DictMatch, RouteName::DictWrite,
                                                   RouteName::DictVoice};
    }
    void theChooserOffersWhatTheListHasWordsFor() {
        QFETCH(QStringList, words);
        QFETCH(QStringList, offered);
        const QString id = QStringLiteral("00000000000000c1");
        env->writeDocument(OwnLists::Folder, id, ServicesFixture::dictionary(QStringLiteral("Pets"), words));
        QVERIFY(openLists());
        AppFixture::click(AppFixture::screenItem("myWordsPlay_0"));
        QObject *sheet = waitForPopup("activitySheet");
        QVERIFY(sheet);
        QStringList routes;
        for (const QVariant &entry : sheet->property("entries").toList())
            routes << entry.toMap().value("route").toString();
        QCOMPARE(routes, offered);
        // Entry 0 is DictCard in each row of the table, which is why one route serves as the
        // expectation for all of them.
        AppFixture::click(AppFixture::popupItem(sheet, "sheetEntry_0"));
        QTRY_COMPARE(env->nav->currentRoute(), RouteName::DictCard);
        auto *cards = qobject_cast<BaseController *>(env->nav->currentController());
        QTRY_VERIFY(!cards->isLoading());
        QCOMPARE(cards->property("count").toInt(), words.size());
        QCOMPARE(env->nav->lastError(), QString());
    }
};

QTEST_MAIN(TestMyWordsView)
#include "tst_my_words_view.moc"
