// The picture quizzes as a learner meets them: each screen drawn over every small dictionary,
// played from the keyboard, and the sizes and texts a view takes from its controller.
#include "core/base/dictbase_controller.h"
#include "core/registry/service_registry.h"
#include "core/services/loc_service.h"
#include "core/speech_input/speech_recogniser.h"
#include "data/providers/own_lists.h"
#include "fake_speech_input.h"
#include "modules/activities/dict_match/dict_match_controller.h"
#include "modules/activities/dict_sel_chain/dict_sel_chain_controller.h"
#include "modules/activities/dict_sel_single/dict_sel_single_controller.h"
#include "modules/activities/dict_sel_tf/dict_sel_tf_controller.h"
#include "modules/activities/dict_voice/dict_voice_controller.h"
#include "modules/activities/dict_write/dict_write_controller.h"
#include "modules/activities/inline_simple/inline_simple_controller.h"
#include "modules/my_words/word_list_controller.h"
#include "quiz_fixture.h"
#include "shared/chooser/activity_chooser.h"
#include "shared/quiz/tile_face.h"

#include <QAccessible>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestQuizViews : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> env;
    Navigator *nav = Navigator::instance();

    template <class Controller> Controller *show(const QString &route, const QString &dict) {
        nav->toNamed(route, dict);
        auto *c = qobject_cast<Controller *>(nav->currentController());
        // Keys go to the screen once it has taken the focus, at the end of its slide-in.
        const auto ready = [this, c] {
            QQuickItem *page = nav->currentItem();
            QQuickItem *focused = window()->activeFocusItem();
            return !c->isLoading() && page && focused && (focused == page || page->isAncestorOf(focused));
        };
        if (!c || !QTest::qWaitFor(ready, 5000))
            return nullptr;
        return c;
    }
    QQuickWindow *window() const { return env->window(); }
    void key(Qt::Key k) { QTest::keyClick(window(), k); }
    static QQuickItem *option(const char *container, int position) {
        return AppFixture::findItem(AppFixture::screenItem(container),
                                    QStringLiteral("option%1").arg(position));
    }

private slots:
    void init() {
        AppFixture::Options options;
        options.server = ServicesFixture::Server::None;
        env = std::make_unique<AppFixture>(options);
        Quiz::writeSizes(*env);
        BaseController::setMarkMs(Quiz::MarkMs);
        RandomDraw::setSource({});
        QVERIFY(env->start(RouteName::NotFound));
        window()->resize(600, 900);
    }
    void cleanup() { env.reset(); }

    // Every small dictionary draws a screen that stays responsive: the keys that say, translate and
    // blur do no harm, and the right answer given by its key is taken; none at all shows "NO DATA".
    void smallDictionariesPlayByKeys_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("dict");
        QTest::addColumn<int>("words");
        for (const QString &route : {RouteName::DictMatch, RouteName::DictSelSingle, RouteName::DictSelTf,
                                     RouteName::DictWrite, RouteName::DictSelChain}) {
            for (const char *dict : {"noitems", "w0", "w1", "w2", "w3", "w4"}) {
                const int words = QByteArray(dict) == "noitems" ? 0 : QByteArray(dict).mid(1).toInt();
                QTest::addRow("%s %s", qPrintable(route), dict)
                    << route << QString::fromLatin1(dict) << words;
            }
        }
    }
    void smallDictionariesPlayByKeys() {
        QFETCH(QString, route);
        QFETCH(QString, dict);
        QFETCH(int, words);
        playByKeys(route, dict, words);
    }

    // A list of the learner's own, made in the list editor, plays in every activity the chooser
    // offers for it, through the same screens as the lessons.
    void anOwnListPlaysInEveryActivity_data() {
        QTest::addColumn<QString>("route");
        for (const QString &route :
             {RouteName::DictCard, RouteName::DictAuto, RouteName::DictMatch, RouteName::DictSelSingle,
              RouteName::DictSelTf, RouteName::DictWrite, RouteName::DictVoice})
            QTest::newRow(qPrintable(route)) << route;
    }
    void anOwnListPlaysInEveryActivity() {
        QFETCH(QString, route);
        QString id;
        QVERIFY(OwnLists::Store(env->contentDir()).create(QStringLiteral("Friday"), &id).isEmpty());
        nav->toNamed(RouteName::MyWordList, id);
        auto *editor = qobject_cast<WordListController *>(nav->currentController());
        QVERIFY(editor);
        QTRY_VERIFY(editor->canEdit());
        editor->SetPasteText(QString::fromUtf8("cat\tкошка\ndog\napple\nhouse"));
        editor->AddPasted();
        QTRY_VERIFY_WITH_TIMEOUT(editor->canEdit() && editor->words()->rowCount() == 4, 30'000);
        editor->Save();
        QTRY_VERIFY_WITH_TIMEOUT(!editor->isBusy() && !editor->hasChanges(), 30'000);
        nav->back();
        const std::optional<Dictbase> list = OwnLists::Store(env->contentDir()).read(id);
        QVERIFY(list);
        QVERIFY(ActivityChooser::entriesFor(*list).size() == 7);

        const QString name = OwnLists::contentName(id);
        if (route == RouteName::DictCard || route == RouteName::DictAuto || route == RouteName::DictVoice) {
            env->config->setIsAutoRemeber(true); // auto-play starts without asking its settings
            nav->toNamed(route, name);
            auto *c = qobject_cast<BaseController *>(nav->currentController());
            QVERIFY(c);
            QTRY_VERIFY(!c->isLoading());
            // Four cards to turn, or to be played aloud, or four words to practise saying.
            QTRY_COMPARE(c->property("count").toInt() + (route == RouteName::DictVoice ? 4 : 0), 4);
            if (route == RouteName::DictVoice)
                QCOMPARE(qobject_cast<DictBaseController *>(c)->dictbase()->items->size(), 4);
            QTest::qWait(2 * Quiz::MarkMs);
            QCOMPARE(nav->currentRoute(), route);
            QCOMPARE(nav->lastError(), QString());
            return;
        }
        playByKeys(route, name, 4);
    }

private:
    void playByKeys(const QString &route, const QString &dict, int words) {
        BaseController *c = nullptr;
        if (route == RouteName::DictMatch)
            c = show<DictMatchController>(route, dict);
        else if (route == RouteName::DictSelSingle)
            c = show<DictSelSingleController>(route, dict);
        else if (route == RouteName::DictSelTf)
            c = show<DictSelTfController>(route, dict);
        else if (route == RouteName::DictWrite)
            c = show<DictWriteController>(route, dict);
        else
            c = show<DictSelChainController>(route, dict);
        QVERIFY(c);
        QQuickItem *noData = AppFixture::screenItem("noData");
        QVERIFY(noData);
        QCOMPARE(noData->isVisible(), words == 0);
        QVERIFY(AppFixture::screenItem("rating")->isVisible() == (words > 0));

        // Letter writing takes these keys with Ctrl, its letters being tiles.
        const Qt::KeyboardModifiers wordKeys =
            route == RouteName::DictWrite ? Qt::ControlModifier : Qt::NoModifier;
        for (Qt::Key k : {Qt::Key_Space, Qt::Key_T, Qt::Key_B, Qt::Key_S})
            QTest::keyClick(window(), k, wordKeys);
        if (route == RouteName::DictWrite)
            key(Qt::Key_Q); // a letter no tile holds: a wrong tile, when there are tiles
        if (words > 0) {
            if (auto *match = qobject_cast<DictMatchController *>(c)) {
                const int word = match->words().at(words - 1);
                key(Qt::Key(Qt::Key_1 + words - 1));
                QTRY_COMPARE(match->selectedWord(), word);
                key(Qt::Key(Qt::Key_A + match->pictures().indexOf(word)));
                QVERIFY(match->isMatched(word));
            } else if (auto *single = qobject_cast<DictSelSingleController *>(c)) {
                key(Qt::Key(Qt::Key_1 + single->answerIndexes().indexOf(single->currentIndex())));
                QVERIFY(single->isAnswered());
            } else if (auto *tf = qobject_cast<DictSelTfController *>(c)) {
                key(tf->isTrue() ? Qt::Key_Y : Qt::Key_N);
                QVERIFY(tf->isAnswered());
            } else if (auto *write = qobject_cast<DictWriteController *>(c)) {
                QTRY_VERIFY(!write->isWrong()); // the S typed above was a wrong tile
                // Words are "w0", "w1", ...: typed whole they complete the word.
                for (QChar ch : write->expected().join(QString()).toLower())
                    QTest::keyClick(window(), ch.toLatin1());
                QVERIFY(write->isAnswered());
            } else if (auto *chain = qobject_cast<DictSelChainController *>(c)) {
                // "w0" … end in a digit that no word begins with: the learner is offered the next word.
                QVERIFY(chain->hasNoOptions());
                QVERIFY(AppFixture::screenItem("nextWordButton")->isVisible());
            }
        }
        // Keys for options that are not there change nothing.
        for (Qt::Key k : {Qt::Key_4, Qt::Key_D, Qt::Key_Tab, Qt::Key_Tab})
            key(k);
        QTest::qWait(2 * Quiz::MarkMs);
        QCOMPARE(nav->currentRoute(), route);
        QCOMPARE(nav->lastError(), QString());
        QVERIFY(!c->isWrong());
    }

private slots:

    // A screen left during its green mark is still sliding away when the mark ends: it must not
    // draw or speak the next question then.
    void leavingDuringTheMarkEndsThePlay_data() {
        QTest::addColumn<QString>("route");
        QTest::newRow("matching") << RouteName::DictMatch;
        QTest::newRow("single choice") << RouteName::DictSelSingle;
        QTest::newRow("true or false") << RouteName::DictSelTf;
    }
    void leavingDuringTheMarkEndsThePlay() {
        QFETCH(QString, route);
        nav->toNamed(RouteName::Home);
        QTRY_COMPARE(nav->currentRoute(), RouteName::Home);
        BaseController *c = nullptr;
        if (route == RouteName::DictMatch) {
            auto *match = show<DictMatchController>(route, "w4");
            QVERIFY(match);
            for (int word : match->words()) {
                QCoro::waitFor(match->SelectQuestion(word));
                match->CheckAnswer(word);
            }
            c = match;
        } else if (route == RouteName::DictSelSingle) {
            auto *single = show<DictSelSingleController>(route, "w4");
            QVERIFY(single);
            single->CheckAnswer(single->currentIndex());
            c = single;
        } else {
            auto *tf = show<DictSelTfController>(route, "w4");
            QVERIFY(tf);
            tf->CheckAnswer(tf->isTrue());
            c = tf;
        }
        QVERIFY(c->isAnswered());
        QTest::qWait(50);
        env->engine->takeCalls();
        const int points = c->rightCount();
        QPointer<BaseController> guard(c);
        nav->back();
        QTest::qWait(3 * Quiz::MarkMs);
        QCOMPARE(Quiz::spoken(env->engine), QStringList());
        QVERIFY(guard.isNull() || guard->rightCount() == points);
    }

    // Without the speech model the screen says so, in the interface's language.
    void pronunciationShowsItsNoticeInTheInterfaceLanguage() {
        QTemporaryDir empty;
        qputenv("WORDLANE_SPEECH_MODEL", empty.path().toUtf8());
        auto &registry = ServiceRegistry::global();
        registry.remove<SpeechRecogniser>();
        registry.put<SpeechRecogniser>(std::make_unique<PocketsphinxRecogniser>());
        qunsetenv("WORDLANE_SPEECH_MODEL");
        env->config->setLangUi(QStringLiteral("ru_RU"));
        auto *c = show<DictVoiceController>(RouteName::DictVoice, "w4");
        QVERIFY(c);
        QVERIFY(!c->canPractise());
        QVERIFY(!AppFixture::screenItem("recordButton")->isVisible());
        QQuickItem *notice = AppFixture::screenItem("notWork");
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->property("text").toString(), LocService::I()->Com_NotSupportFeature());
        QVERIFY(notice->property("text").toString().contains(QString::fromUtf8("Извините")));
    }

    // The practice screen from the keyboard: R held records, the verdict is written out, N goes
    // on to another word.
    void pronunciationPlaysByKeys() {
        auto *mic = qobject_cast<FakeAudioInput *>(ServiceRegistry::global().find<AudioInput>());
        auto *recogniser = qobject_cast<FakeRecogniser *>(ServiceRegistry::global().find<SpeechRecogniser>());
        QVERIFY(mic && recogniser);
        auto *c = show<DictVoiceController>(RouteName::DictVoice, "w4");
        QVERIFY(c && c->canPractise());
        QVERIFY(!AppFixture::screenItem("notWork")->isVisible());
        QQuickItem *verdict = AppFixture::screenItem("verdictLine");
        QCOMPARE(verdict->property("text").toString(), LocService::I()->Voice_Prompt());
        const QString word = c->upperWord().toLower();
        recogniser->results = {FakeRecogniser::heard(word)};

        QTest::keyPress(window(), Qt::Key_R);
        QVERIFY(mic->isActive());
        QCOMPARE(verdict->property("text").toString(), LocService::I()->Voice_Listening());
        mic->feed(500, 20000);
        QVERIFY(AppFixture::screenItem("levelMeter")->property("value").toDouble() > 0.5);
        QTest::qWait(DictVoiceController::HoldMs + 50);
        QTest::keyRelease(window(), Qt::Key_R);
        QTRY_COMPARE(verdict->property("text").toString(), LocService::I()->Voice_Understood());
        QVERIFY(!mic->isActive());
        QCOMPARE(c->rightCount(), 1);
        QVERIFY(AppFixture::screenItem("hearMyselfButton")->property("enabled").toBool());

        key(Qt::Key_N);
        QCOMPARE_NE(c->upperWord().toLower(), word);
        QCOMPARE(verdict->property("text").toString(), LocService::I()->Voice_Prompt());
    }

    void pronunciationOfAMissingDictionaryLeavesWithTheError() {
        nav->toNamed(RouteName::Home);
        QTRY_COMPARE(nav->currentRoute(), RouteName::Home);
        QSignalSpy snack(nav, &Navigator::snackbarShown);
        nav->toNamed(RouteName::DictVoice, QStringLiteral("no_such_dict"));
        QQuickItem *page = nav->currentItem();
        QTRY_COMPARE(nav->currentRoute(), RouteName::Home);
        QCOMPARE(snack.size(), 1);
        QCOMPARE(snack[0][0].toString(), QStringLiteral("Error"));
        // While it was there, the screen showed its loading state, never the notice.
        QQuickItem *notice = page ? AppFixture::findItem(page, "notWork") : nullptr;
        QVERIFY(!notice || !notice->isVisible());
    }

    void trueOrFalseAnswersWithArrowsAndShowsItsMarks() {
        auto *c = show<DictSelTfController>(RouteName::DictSelTf, "w4");
        QVERIFY(c);
        QQuickItem *right = AppFixture::screenItem("rightMark");
        QQuickItem *wrong = AppFixture::screenItem("wrongMark");
        QVERIFY(!right->isVisible() && !wrong->isVisible());
        key(Qt::Key_Right); // "NO" on the first pair, which is true
        QVERIFY(wrong->isVisible());
        QTRY_VERIFY(!wrong->isVisible());
        key(Qt::Key_Left);
        QVERIFY(right->isVisible());
        QCOMPARE(c->rightCount(), 1);
    }

    void theQuestionWordIsHiddenFromScreenReadersWhileBlurred() {
        auto *c = show<DictSelSingleController>(RouteName::DictSelSingle, "w4");
        QVERIFY(c);
        QQuickItem *word = AppFixture::screenItem("questionWord");
        QVERIFY(!word->isVisible());
        QQuickItem *eye = AppFixture::screenItem("eyeButton");
        AppFixture::click(eye);
        QVERIFY(!c->isTextBlurred());
        QVERIFY(word->isVisible());
        QCOMPARE(word->property("text").toString(), c->upperWord());
        key(Qt::Key_B);
        QVERIFY(c->isTextBlurred());
    }

    void optionSquaresFollowTheWindow_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("side");
        QTest::newRow("landscape") << QSize(1000, 800) << 264;
        QTest::newRow("portrait") << QSize(600, 1000) << 224;
    }
    void optionSquaresFollowTheWindow() {
        QFETCH(QSize, size);
        QFETCH(int, side);
        window()->resize(size);
        QVERIFY(show<DictSelSingleController>(RouteName::DictSelSingle, "w4"));
        QQuickItem *first = option("options", 0);
        QVERIFY(first);
        QTRY_COMPARE(int(first->width()), side);
        QCOMPARE(int(first->height()), side);
    }

    void matchingDrawsAFakePictureAsAWhiteBoxWithItsText() {
        env->writeDocument("dict", "fake",
                           Quiz::dictOf("Fake", {"{'name':'seven','image':'/fake/7','nameAnswer':'7'}",
                                                 "{'name':'cat','image':'/img/cat.png'}"}));
        auto *c = show<DictMatchController>(RouteName::DictMatch, "fake");
        QVERIFY(c);
        QQuickItem *box = option("pictureColumn", static_cast<int>(c->pictures().indexOf(0)));
        QVERIFY(box);
        QCOMPARE(int(box->width()), 150);
        QCOMPARE(int(box->height()), 100);
        QQuickItem *square = option("pictureColumn", static_cast<int>(c->pictures().indexOf(1)));
        QCOMPARE(int(square->width()), 100);
        QCOMPARE(int(square->height()), 100);
        QCOMPARE(AppFixture::screenItem("prompt")->property("text").toString(),
                 QStringLiteral("Choose word"));
    }

    void trueOrFalseShowsTheCaptionOfAWordWithoutPicture() {
        env->writeDocument("dict", "caption",
                           Quiz::dictOf("Caption", {"{'name':'seven','image':'/fake/7','nameAnswer':'7'}"}));
        QVERIFY(show<DictSelTfController>(RouteName::DictSelTf, "caption"));
        QCOMPARE(AppFixture::screenItem("pictureCaption")->property("text").toString(), QStringLiteral("7"));
    }

    // What a screen reader hears of an exercise on its own: the page keeps the name of what it is
    // (its lesson's name comes later and would rename it under the reader), and its announcer
    // says the lesson and what the first question asks, then each new question.
    void eachScreenSaysWhatItAsks_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("asks");
        QTest::newRow("single choice") << RouteName::DictSelSingle << "w4"
                                       << "Choose the picture for: Hidden word";
        QTest::newRow("true or false") << RouteName::DictSelTf << "w4"
                                       << "Is this the word you hear? The picture: с";
        QTest::newRow("letter writing") << RouteName::DictWrite << "w4"
                                        << "Spell the word: Hidden word";
        QTest::newRow("matching") << RouteName::DictMatch << "w4"
                                  << "Match the pairs";
        QTest::newRow("phrases") << RouteName::InlineSimple << "said"
                                 << "I gap here, gap you?";
    }
    void eachScreenSaysWhatItAsks() {
        QFETCH(QString, route);
        QFETCH(QString, content);
        QFETCH(QString, asks);
        env->writeDocument("inline", "said", Quiz::phrases({"x|I {txt:am} here, {txt:are} you?|am,are,is"}));
        QAccessible::setActive(true);
        const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
        nav->toNamed(route, content);
        auto *c = qobject_cast<BaseController *>(nav->currentController());
        QVERIFY(c);
        QQuickItem *page = nav->currentItem();
        const QString pageName = QAccessible::queryAccessibleInterface(page)->text(QAccessible::Name);
        QTRY_VERIFY(!c->isLoading());
        QCOMPARE(QAccessible::queryAccessibleInterface(page)->text(QAccessible::Name), pageName);
        QVERIFY(!pageName.isEmpty() && pageName != c->title());

        QQuickItem *notice = AppFixture::findItem(page, "taskNotice");
        QVERIFY(notice);
        QTRY_VERIFY(notice->property("message").toString().startsWith(c->title() + ". "));
        QVERIFY2(notice->property("message").toString().contains(asks),
                 qPrintable(notice->property("message").toString()));
        // Shown as a notification, which screen readers speak as it appears.
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);

        const int serial = notice->property("serial").toInt();
        c->MoveNext();
        QCOMPARE(notice->property("serial").toInt(), serial + 1);
        QTRY_VERIFY(notice->isVisible());
        QVERIFY(!notice->property("message").toString().startsWith(c->title() + ". "));
    }

    // A focused control never renames itself as the learner uses it (a screen reader may stop
    // speaking when one does): chosen, placed, filled and shown are states.
    void aFocusedControlKeepsItsName_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("a tile placed") << "tile";
        QTest::newRow("a gap filled") << "gap";
        QTest::newRow("a word chosen for matching") << "match";
        QTest::newRow("the word shown") << "eye";
    }
    void aFocusedControlKeepsItsName() {
        QFETCH(QString, control);
        env->writeDocument(
            "dict", "one",
            Quiz::dictOf("One", {"{'name':'cat','translates':[{'lang':'ru-RU','name':'кошка'}]}",
                                 "{'name':'dog','translates':[{'lang':'ru-RU','name':'собака'}]}"}));
        // Two gaps: filling the first leaves the phrase in place.
        env->writeDocument("inline", "gap", Quiz::phrases({"x|I {txt:am} {txt:here}|am,here,is"}));
        QAccessible::setActive(true);
        const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
        QQuickItem *item = nullptr;
        const char *state = "checked";
        if (control == "tile") {
            auto *c = show<DictWriteController>(RouteName::DictWrite, "one");
            QVERIFY(c);
            const QString first = c->expected().first();
            for (int i = 0; !item; ++i) {
                QQuickItem *tile = AppFixture::screenItem(QStringLiteral("tile%1").arg(i));
                QVERIFY(tile);
                if (tile->property("face").value<TileFace>().text == first)
                    item = tile;
            }
        } else if (control == "gap") {
            auto *c = show<InlineSimpleController>(RouteName::InlineSimple, "gap");
            QVERIFY(c);
            for (const char letter : {'a', 'm'})
                QTest::keyClick(window(), letter);
            QVERIFY(c->selectedText().has_value());
            QTRY_VERIFY((item = AppFixture::screenItem("element1")));
        } else if (control == "match") {
            QVERIFY(show<DictMatchController>(RouteName::DictMatch, "w4"));
            item = option("wordColumn", 0);
            state = "selected";
        } else {
            QVERIFY(show<DictSelSingleController>(RouteName::DictSelSingle, "w4"));
            item = AppFixture::screenItem("eyeButton");
        }
        QVERIFY(item);
        item->forceActiveFocus(Qt::TabFocusReason);
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(item);
        const QString name = reader->text(QAccessible::Name);
        QVERIFY(!name.isEmpty());
        const bool before =
            state == QByteArray("checked") ? reader->state().checked : reader->state().selected;
        key(Qt::Key_Return);
        QTRY_VERIFY((state == QByteArray("checked") ? reader->state().checked : reader->state().selected) !=
                    before);
        QCOMPARE(reader->text(QAccessible::Name), name);
        QVERIFY(item->hasActiveFocus());
    }

    // A phrase played from the keyboard: a typed letter selects its tile, Tab reaches the gap and
    // Enter fills it; the first gap turns green, the last brings the green mark and the next
    // phrase, spoken.
    void aPhraseIsFilledFromTheKeyboard() {
        env->writeDocument("inline", "keys",
                           Quiz::phrases({"first|{txt:a}|a:1", "a cat|{txt:a} c{txt:a}t|a:1"}));
        auto *c = show<InlineSimpleController>(RouteName::InlineSimple, "keys");
        QVERIFY(c);
        QTRY_COMPARE(Quiz::spoken(env->engine), QStringList{"speak:a cat"});
        // The mask begins with a gap, so an empty fixed text stands before it. A phrase's
        // elements are made once it is in place.
        QQuickItem *gap = nullptr;
        QTRY_VERIFY((gap = AppFixture::screenItem("element1")));
        QTest::keyClick(window(), 'a');
        QCOMPARE(c->selectedText(), std::optional<QString>("A"));
        for (int i = 0; i < 40 && window()->activeFocusItem() != gap; ++i)
            key(Qt::Key_Tab);
        QCOMPARE(window()->activeFocusItem(), gap);
        key(Qt::Key_Return);
        QVERIFY(c->elements()[1].isSolved);
        QVERIFY(!c->isAnswered());
        QQuickItem *second = AppFixture::screenItem("element3");
        for (int i = 0; i < 40 && window()->activeFocusItem() != second; ++i)
            key(Qt::Key_Tab);
        key(Qt::Key_Return);
        QVERIFY(AppFixture::screenItem("rightMark")->isVisible());
        QTRY_COMPARE(Quiz::spoken(env->engine).size(), 2);
        QCOMPARE(c->currentIndex(), 0);
        // The keyboard user goes on at the new phrase's gap.
        QTRY_COMPARE(window()->activeFocusItem(), AppFixture::screenItem("element1"));
        // Enter there before a tile of this phrase is chosen is no try: the last phrase's tile
        // is not carried over, unseen.
        QCOMPARE(c->selectedText(), std::nullopt);
        const double rating = c->rating();
        key(Qt::Key_Return);
        QVERIFY(!AppFixture::screenItem("wrongMark")->isVisible());
        QVERIFY(!c->isWrong());
        QCOMPARE(c->rating(), rating);
    }

    // What a screen reader is told (the accessible interface, as the desktop's bridge reads it):
    // a gap is a button, a phrase's fixed text is text, with a screen reader present.
    void aPhraseIsReadAsTextWithButtonsForItsGaps() {
        env->writeDocument("inline", "roles",
                           Quiz::phrases({"x|{txt:a}|a:1", "a cat|{txt:a} c{txt:a}t|a:1"}));
        QVERIFY(show<InlineSimpleController>(RouteName::InlineSimple, "roles"));
        QAccessible::setActive(true);
        const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
        QTRY_VERIFY(AppFixture::screenItem("element2"));
        QQuickItem *gap = AppFixture::screenItem("element1");
        QQuickItem *text = AppFixture::screenItem("element2"); // " c"
        QVERIFY(gap && text);
        QCOMPARE(QAccessible::queryAccessibleInterface(gap)->role(), QAccessible::Button);
        auto *label = text->property("contentItem").value<QQuickItem *>();
        QAccessibleInterface *labelInterface = QAccessible::queryAccessibleInterface(label);
        QCOMPARE(labelInterface->role(), QAccessible::StaticText);
        QCOMPARE(labelInterface->text(QAccessible::Name).trimmed(), QStringLiteral("c"));
        // The text is what the window's accessible tree holds, not a button in its place.
        QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window());
        QStringList buttons;
        QList<QAccessibleInterface *> todo{root};
        while (!todo.isEmpty()) {
            QAccessibleInterface *node = todo.takeFirst();
            if (!node)
                continue;
            if (node->role() == QAccessible::Button)
                buttons << node->text(QAccessible::Name);
            for (int i = 0; i < node->childCount(); ++i)
                todo << node->child(i);
        }
        QVERIFY2(!buttons.contains(QStringLiteral(" c")) && !buttons.contains(QStringLiteral("c")),
                 qPrintable(buttons.join(" | ")));
    }

    // A quick learner: the word's key, then its picture's key 50 ms later, while the word is still
    // spoken by a slow voice or by one that never finishes, is a right pair.
    void matchingAtAQuickPace_data() { Quiz::slowSpeechRows(); }
    void matchingAtAQuickPace() {
        Quiz::speakSlowly(env->engine);
        auto *c = show<DictMatchController>(RouteName::DictMatch, "w4");
        QVERIFY(c);
        for (int position = 0; position < 4; ++position) {
            const int word = c->words().at(position);
            key(Qt::Key(Qt::Key_1 + position));
            QTest::qWait(50);
            key(Qt::Key(Qt::Key_A + c->pictures().indexOf(word)));
            QVERIFY2(!c->isWrong(), qPrintable(QStringLiteral("pair %1 judged wrong").arg(position + 1)));
            QVERIFY(c->isMatched(word) || c->isAnswered());
        }
        QVERIFY(c->isAnswered());
        QVERIFY(AppFixture::screenItem("rightMark")->isVisible());
    }

    // An empty gap is a yellow box with a border and nothing to read; a wrong tile shows the red
    // mark and leaves it so.
    void anEmptyGapAndAWrongTile() {
        env->writeDocument("inline", "gap", Quiz::phrases({"x|I {txt:am} here|am,is,are"}));
        auto *c = show<InlineSimpleController>(RouteName::InlineSimple, "gap");
        QVERIFY(c);
        QQuickItem *gap = AppFixture::screenItem("element1");
        QVERIFY(gap);
        const auto look = [gap] {
            auto *box = gap->property("background").value<QQuickItem *>();
            auto *label = gap->property("contentItem").value<QQuickItem *>();
            return std::tuple(box->property("color").value<QColor>(),
                              box->property("border").value<QObject *>()->property("width").toInt(),
                              label->property("text").toString().trimmed());
        };
        QCOMPARE(look(), std::tuple(QColor(0xFFFFFDE7), 1, QString()));
        c->PickEl(1); // "is"
        AppFixture::click(gap);
        QVERIFY(AppFixture::screenItem("wrongMark")->isVisible());
        QCOMPARE(look(), std::tuple(QColor(0xFFFFFDE7), 1, QString()));
        c->PickEl(0);
        AppFixture::click(gap);
        QCOMPARE(look(), std::tuple(QColor(0xFFC8E6C9), 0, QStringLiteral("am")));
    }

    // Turning the window moves the phrase into a column 300 wide on the left; the filled gap stays.
    void turningTheWindowKeepsThePhrase() {
        env->writeDocument("inline", "turn", Quiz::phrases({"x|{txt:a}|a:1", "y|{txt:b} and {txt:c}|b:1"}));
        auto *c = show<InlineSimpleController>(RouteName::InlineSimple, "turn");
        QVERIFY(c);
        c->PickEl(1); // B
        c->CheckEl(1);
        QQuickItem *phrase = AppFixture::screenItem("phrase");
        QQuickItem *line = AppFixture::screenItem("elements");
        QVERIFY(phrase && line);
        QVERIFY(line->mapToScene({0, 0}).y() > phrase->mapToScene({0, 0}).y() + phrase->height() - 1);
        window()->resize(1000, 600);
        QTRY_COMPARE(int(phrase->width()), 300);
        QTRY_VERIFY(line->mapToScene({0, 0}).x() >= phrase->mapToScene({0, 0}).x() + 300);
        QVERIFY(c->elements()[1].isSolved);
        QCOMPARE(c->currentIndex(), 1);
    }

    // A phrase longer than the line wraps onto further lines, 10 apart, and nothing reaches past
    // the line's edges, not even one fixed text longer than the line.
    void aLongPhraseWraps() {
        const QString longText =
            QStringLiteral("and then they all went home together through the long dark ");
        env->writeDocument(
            "inline", "long",
            Quiz::phrases({"x|{txt:a}|a:1", "y|We {txt:were} very {txt:tired} " + longText +
                                                "{txt:wood} at {txt:night}.|were,tired,wood,night"}));
        QVERIFY(show<InlineSimpleController>(RouteName::InlineSimple, "long"));
        QQuickItem *line = AppFixture::screenItem("elements");
        QVERIFY(line);
        QList<QQuickItem *> elements;
        for (int i = 0;; ++i) {
            QQuickItem *e = AppFixture::findItem(line, QStringLiteral("element%1").arg(i));
            if (!e)
                break;
            elements << e;
        }
        QCOMPARE(elements.size(), 9);
        QTRY_VERIFY(elements.first()->y() < elements.last()->y());
        for (QQuickItem *e : elements) {
            QVERIFY2(e->x() >= 0 && e->x() + e->width() <= line->width() + 0.5, qPrintable(e->objectName()));
        }
        // The third element ("very") is on the first line, the long fixed text below it.
        QCOMPARE(elements[2]->y(), elements[0]->y());
        const qreal gap = elements[4]->y() - (elements[0]->y() + elements[0]->height());
        QCOMPARE(gap, 2.0); // with 4 inset above and below each box: 10 between the boxes
    }
};

QTEST_MAIN(TestQuizViews)
#include "tst_quiz_views.moc"
