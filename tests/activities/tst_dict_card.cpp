/*
 * Opens the card screen on small dictionaries written by the fixture and checks how its deck
 * moves, what it speaks and what each card shows. Speech is judged from the fake engine's call
 * log, which the spoken helper reduces to utterances, so rate changes do not disturb the
 * comparisons. Loading, speaking and automatic advance run on the event loop, so tests wait for
 * loading or for the first utterance before they act. Checks that nothing happens instead wait for
 * a fixed time longer than the advance period.
 */
#include "app_fixture.h"
#include "core/navigation/navigator.h"
#include "data/providers/wordlane_levels_repo.h"
#include "fake_speech_engine.h"
#include "modules/activities/dict_card/dict_card_controller.h"
#include "shared/card_face.h"

#include <QSignalSpy>
#include <QTest>

namespace {
QStringList spoken(FakeSpeechEngine *engine) {
    return engine->calls.filter(QRegularExpression("^speak:"));
}

class Bottom : public ScreenController {};
} // namespace

class TestDictCard : public QObject {
    Q_OBJECT

    std::unique_ptr<ServicesFixture> env;
    Navigator *nav = Navigator::instance();

    // The result is null if another kind of controller is current, which is why the missing
    // dictionary test does not use it.
    DictCardController *open(const QVariant &argument) {
        env->openController("/dict-card", &DictCardBinding::dependencies, argument);
        return qobject_cast<DictCardController *>(nav->currentController());
    }

private slots:
    void init() {
        ServicesFixture::Options options;
        options.server = ServicesFixture::Server::None;
        env = std::make_unique<ServicesFixture>(options);
        env->writeDocument("dict", "animals",
                           ServicesFixture::dictionary("Animals", {"cat|кошка", "dog|собака", "fish|рыба"}));
        // Its only word, sun, occurs nowhere in animals, so hearing it proves that opening without
        // an argument fell back to all_dict.
        env->writeDocument("dict", "all_dict", ServicesFixture::dictionary("All", {"sun|солнце"}));
        env->openController("/bottom", [] { return std::make_unique<Bottom>(); });
        // The fixed waits of 150 and 200 ms are chosen against this period and must grow with it.
        // It should not become much shorter either: tests poll for an exact list of utterances,
        // and one that grows faster than the polling could pass the expected length unseen.
        DictCardController::setAutoAdvanceMs(60);
    }
    void cleanup() { env.reset(); }

    void firstWordIsSpokenOnceAfterLoading() {
        auto *c = open("animals");
        QTRY_VERIFY(!c->isLoading());
        QCOMPARE(c->upperTitle(), QStringLiteral("ANIMALS"));
        QCOMPARE(c->count(), 3);
        QTRY_COMPARE(spoken(env->engine), QStringList{"speak:cat"});
        // The rate is the very first call, so it is in force before the first word is spoken.
        QCOMPARE(env->engine->calls.first(), QStringLiteral("rate:0.5"));
    }

    void noArgumentLoadsTheWholeDictionary() {
        auto *c = open(QVariant());
        QTRY_VERIFY(!c->isLoading());
        QCOMPARE(c->contentName(), QStringLiteral("all_dict"));
        QTRY_COMPARE(spoken(env->engine), QStringList{"speak:sun"});
    }

    void missingDictionaryGoesBackWithItsName() {
        // The spy is connected before the screen opens, so a message shown during opening is
        // counted too. Its arguments are the title and then the text, which names the dictionary
        // that failed.
        QSignalSpy snack(nav, &Navigator::snackbarShown);
        open("no_such_dict");
        QTRY_COMPARE(nav->currentRoute(), QStringLiteral("/bottom"));
        QCOMPARE(snack.size(), 1);
        QCOMPARE(snack[0][0].toString(), QStringLiteral("Error"));
        QCOMPARE(snack[0][1].toString(), QStringLiteral("Can not load required resource: no_such_dict"));
    }

    // With three cards, one step back from 0 gives 2 and one step on from 2 gives 0. Each move
    // speaks the card it lands on, even one heard before, hence cat and fish twice each.
    void deckWrapsAroundBothWays() {
        auto *c = open("animals");
        QTRY_COMPARE(spoken(env->engine).size(), 1);
        c->Previous();
        QCOMPARE(c->currentIndex(), 2);
        c->Next();
        QCOMPARE(c->currentIndex(), 0);
        c->SetIndex(5); // an index past the end lands on its card in the deck
        QCOMPARE(c->currentIndex(), 2);
        QTRY_COMPARE(spoken(env->engine),
                     (QStringList{"speak:cat", "speak:fish", "speak:cat", "speak:fish"}));
    }

    void repeatedWordIsSpokenSlowly() {
        auto *c = open("animals");
        QTRY_COMPARE(spoken(env->engine).size(), 1);
        env->engine->takeCalls();
        // The card was already spoken on loading, so this is its second time and uses the slow
        // rate, a third of 0.5. waitFor runs the event loop until the coroutine has finished.
        QCoro::waitFor(c->PlayEn());
        QVERIFY(env->engine->calls.contains("rate:0.166667"));
    }

    // AutoPlay is a switch: the first call starts the advance and disables manual speech, the
    // second restores both. Starting does not repeat the current card, so dog follows cat
    // directly, and the last cat shows the wrap after fish.
    void automaticAdvanceSpeaksEachCardAndMutesTheButtons() {
        auto *c = open("animals");
        QTRY_COMPARE(spoken(env->engine).size(), 1);
        QVERIFY(c->canSpeak());
        c->AutoPlay();
        QVERIFY(c->isAutoPlay());
        QVERIFY(!c->canSpeak());
        QTRY_COMPARE(spoken(env->engine), (QStringList{"speak:cat", "speak:dog", "speak:fish", "speak:cat"}));
        c->AutoPlay();
        const int index = c->currentIndex();
        QTest::qWait(200); // three periods: switched off, the deck stays where it is
        QCOMPARE(c->currentIndex(), index);
        QVERIFY(c->canSpeak());
    }

    void swipeHoldsTheAutomaticAdvance() {
        auto *c = open("animals");
        QTRY_VERIFY(!c->isLoading());
        // The hold is set before the advance starts, so no step can slip in between. It suspends
        // the movement without switching it off: after release the deck goes on to card 1 with no
        // further AutoPlay call.
        c->holdAutoAdvance(true);
        c->AutoPlay();
        QTest::qWait(200);
        QCOMPARE(c->currentIndex(), 0);
        c->holdAutoAdvance(false);
        QTRY_COMPARE(c->currentIndex(), 1);
    }

    void closingStopsTheAdvance() {
        auto *c = open("animals");
        QTRY_VERIFY(!c->isLoading());
        c->AutoPlay();
        QPointer<DictCardController> guard(c);
        nav->back();
        // Either outcome is accepted because the controller may be deleted inside back or a little
        // later; if it still exists, it must have stopped advancing.
        QVERIFY(guard.isNull() || !guard->isAutoPlay());
        const int before = spoken(env->engine).size();
        QTest::qWait(200);
        QCOMPARE(spoken(env->engine).size(), before);
    }

    void translationLine_data() {
        QTest::addColumn<QByteArray>("translates");
        QTest::addColumn<QString>("expected");
        QTest::newRow("russian") << QByteArray(R"([{"lang":"ru-RU","name":"Кот"}])") << "Кот";
        QTest::newRow("russian any case") << QByteArray(R"([{"lang":"RU-ru","name":"кот"}])") << "кот";
        // Translations without a Russian one give a single space, while a null list gives an empty
        // string; the two cases must stay distinct.
        QTest::newRow("only english") << QByteArray(R"([{"lang":"en-US","name":"cat"}])") << " ";
        QTest::newRow("none") << QByteArray("null") << "";
    }
    void translationLine() {
        QFETCH(QByteArray, translates);
        QFETCH(QString, expected);
        env->writeDocument("dict", "one",
                           R"({"name":"One","items":[{"name":"cat","translates":)" + translates + "}]}");
        auto *c = open("one");
        QTRY_VERIFY(!c->isLoading());
        QCOMPARE(c->GetTranslate(0), expected);
        // GetTranslate keeps the dictionary's capitals, whereas the card face holds the same text
        // in lower case: Кот becomes кот.
        QCOMPARE(c->cards().first().value<CardFace>().translation, expected.toLower());
    }

    // What a card's picture shows: the picture, or the "no picture" mark where a picture should
    // be; a colour word shows its colour alone.
    void cardPicture_data() {
        // Each item is a fragment of JSON without braces, spliced after the name when the document
        // is written.
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("image"); // "ghost", "" or the end of the picture's address
        QTest::addColumn<QColor>("background");
        // Transparent has an alpha of 0, which tells the test to skip the background check.
        // Colours built from a number are opaque, so theirs is checked.
        QTest::newRow("a picture") << QByteArray("\"image\":\"/images/cat.png\"") << "/images/cat.png"
                                   << QColor(Qt::transparent);
        QTest::newRow("no picture") << QByteArray("\"image\":null") << "ghost" << QColor(Qt::transparent);
        QTest::newRow("a colour") << QByteArray("\"bg\":\"#F44336\"") << "" << QColor(0xF44336);
        // A /fake/ address does not count as a picture, and with a colour present the card shows
        // no "no picture" mark either. A real picture on a colour, as in the next row, keeps both.
        QTest::newRow("a colour with a fake picture")
            << QByteArray("\"bg\":\"#FFEB3B\",\"image\":\"/fake/yellow\"") << "" << QColor(0xFFEB3B);
        QTest::newRow("a picture on a colour") << QByteArray("\"bg\":\"#FFEB3B\",\"image\":\"/images/sun.png\"")
                                               << "/images/sun.png" << QColor(0xFFEB3B);
    }
    void cardPicture() {
        QFETCH(QByteArray, item);
        QFETCH(QString, image);
        QFETCH(QColor, background);
        env->writeDocument("dict", "one", "{\"name\":\"One\",\"items\":[{\"name\":\"red\"," + item + "}]}");
        auto *c = open("one");
        QTRY_VERIFY(!c->isLoading());
        const CardFace face = c->cards().first().value<CardFace>();
        if (image == "ghost")
            QCOMPARE(face.image, WordlaneLevelsRepo::noImageSource());
        else if (image.isEmpty())
            QVERIFY2(face.image.isEmpty(), qPrintable(face.image.toString()));
        else
            QVERIFY2(face.image.toString().endsWith(image), qPrintable(face.image.toString()));
        // rgb() reports full opacity whatever the alpha is, so only red, green and blue are
        // compared here.
        if (background.alpha() > 0)
            QCOMPARE(face.background.rgb(), background.rgb());
    }

    // The document has no items key at all, yet it loads as a deck of zero cards. Next and
    // AutoPlay must cope with that count, since wrapping by remainder would divide by zero. The
    // wait covers two advance periods, time enough for a stray step to speak.
    void emptyDictionaryShowsAnEmptyDeckAndSaysNothing() {
        env->writeDocument("dict", "empty", R"({"name":"Empty"})");
        auto *c = open("empty");
        QTRY_VERIFY(!c->isLoading());
        QCOMPARE(c->count(), 0);
        c->Next();
        c->AutoPlay();
        QTest::qWait(150);
        QVERIFY(spoken(env->engine).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDictCard)
#include "tst_dict_card.moc"
