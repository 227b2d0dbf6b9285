/*
 * Runs the home screen against a local test server and a fake speech engine, and checks what
 * start-up shows and stores. A test usually seeds the settings, sets the index that the server
 * will answer with, starts the app, and then waits for a popup or an item to appear. Popups are
 * found through a spy on the navigator's openPopup signal, so the spy has to exist before the step
 * that opens them. Seeding and serving likewise come before the start, because the first version
 * check happens during it. The environment is rebuilt for each test, while the navigator is one
 * instance for the whole process.
 */
#include "app_fixture.h"
#include "core/services/config_service.h"
#include "core/services/loc_service.h"
#include "core/services/tts_service.h"
#include "data/models/maininfo_model.h"
#include "modules/home/home_controller.h"
#include "shared/language/language_choice.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>

namespace {
// Looked up afresh on each call, since a restart or a rebuild may replace the controller. It gives
// null while another screen is on top.
HomeController *home() {
    return qobject_cast<HomeController *>(Navigator::instance()->currentController());
}

// Returns the earliest recorded popup of that name, even if it has been closed since. A test that
// waits for a second one has to clear the spy or use a new one.
QObject *popupNamed(const QSignalSpy &opened, const QString &name) {
    for (const auto &args : opened) {
        auto *popup = args.at(0).value<QObject *>();
        if (popup && popup->objectName() == name)
            return popup;
    }
    return nullptr;
}

// A missing item yields a marker text, so the comparison fails with a readable message and no null
// pointer is followed.
QString labelText(QQuickItem *item) {
    return item ? item->property("text").toString() : QStringLiteral("<none>");
}
} // namespace

class TestHomeView : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> env;
    Navigator *nav = Navigator::instance();

    // The body is the whole index, so a field left out here is absent for the app as well.
    void serveIndex(const QByteArray &json) {
        env->server.respond(QStringLiteral("/info/info.json"), 200, json);
    }

private slots:
    // ByHome leaves the creation of the services to the app's own start-up, which is part of what
    // is tested here. A port of 0 would mean that the server is not listening.
    void init() {
        ServicesFixture::Options options;
        options.services = ServicesFixture::Services::ByHome;
        env = std::make_unique<AppFixture>(options);
        QVERIFY(env->server.port() != 0);
    }
    void cleanup() { env.reset(); }

    void firstRunAsksForTheLanguageBeforeTheButtons() {
        // Created before the start, so that a dialog opened during it is not missed.
        QSignalSpy opened(nav, &Navigator::openPopup);
        QVERIFY(env->start());
        QTRY_VERIFY(popupNamed(opened, "languageDialogFR"));
        QObject *dialog = popupNamed(opened, "languageDialogFR");
        // Start-up created and registered the services; speech, on the fake engine, is connected
        // once the dialog is on screen.
        QVERIFY(ServiceRegistry::global().isRegistered<ConfigService>());
        QVERIFY(ServiceRegistry::global().isRegistered<TtsService>());
        QVERIFY(ServiceRegistry::global().isRegistered<LocService>());
        QTRY_VERIFY(TtsService::I()->isInitialised());
        // The home screen holds back its buttons until the language is chosen; the missing lesson
        // item below shows the same from the side of the view.
        QVERIFY(!home()->isReady());
        QVERIFY(!AppFixture::screenItem("lesson_hello_module"));
        // Once the dialog has come in, nothing moves, so nothing is drawn: the spinner under it
        // rests while it is open.
        QQuickWindow *window = env->window();
        // The dialog may have no enter transition at all, which counts as finished. While one is
        // running it draws frames and would spoil the count below.
        QTRY_VERIFY(!dialog->property("enter").value<QObject *>() ||
                    !dialog->property("enter").value<QObject *>()->property("running").toBool());
        QTest::qWait(300);
        // Made after the pause, so the frames that end the entrance are not counted. In the 700 ms
        // that follow, a single swapped frame is enough to fail.
        QSignalSpy frames(window, &QQuickWindow::frameSwapped);
        QTest::qWait(700);
        QCOMPARE(frames.size(), 0);

        QQuickItem *english = AppFixture::popupItem(dialog, "flag_en_US");
        QVERIFY(english);
        // Emits the button's signal directly, so the test depends neither on the layout nor on the
        // window being active.
        QMetaObject::invokeMethod(english, "clicked");
        QTRY_VERIFY(home()->isReady());
        QCOMPARE(ConfigService::I()->LangUi(), QStringLiteral("en_US"));
        QCOMPARE(ConfigService::I()->IsFirstRun(), false);
        QTRY_VERIFY(AppFixture::screenItem("lesson_hello_module"));
        QCOMPARE(labelText(AppFixture::screenItem("homeGreeting")),
                 QStringLiteral("Wordlane - welcome to English words"));
        QCOMPARE(labelText(AppFixture::screenItem("homeContentVersion")),
                 QStringLiteral("content version: 0"));
        // The home screen at rest, its entrance over, draws nothing either.
        QTest::qWait(1500);
        frames.clear();
        QTest::qWait(700);
        QCOMPARE(frames.size(), 0);

        // The next start goes straight to the buttons, and connects speech only once they are
        // drawn.
        env->stop();
        // Drops the first start's dialog, so the check at the end speaks of the second start
        // alone.
        opened.clear();
        // The settings written by the first run are still in place, so this start finds a language
        // and no first-run flag.
        QVERIFY(env->start());
        QVERIFY(home());
        // Three outcomes are kept apart: empty if a ready screen was never reported, false if
        // speech was still unconnected at that moment, and true if it was already connected.
        std::optional<bool> speechWhenReady;
        // The signal can come several times; only the first report of a ready screen is recorded.
        // Looking after the wait would be too late, since speech may connect in between.
        const auto watching = connect(home(), &HomeController::updated, this, [this, &speechWhenReady] {
            if (!speechWhenReady && home()->isReady())
                speechWhenReady = TtsService::I() && TtsService::I()->isInitialised();
        });
        QTRY_VERIFY(home()->isReady());
        // The lambda refers to a local variable, so it must not stay connected beyond this point.
        disconnect(watching);
        // Comparing with a filled optional makes the empty case fail too.
        QCOMPARE(speechWhenReady, std::optional<bool>(false));
        QTRY_VERIFY(TtsService::I()->isInitialised());
        QVERIFY(!popupNamed(opened, "languageDialogFR"));
        QCOMPARE(ConfigService::I()->LangUi(), QStringLiteral("en_US"));
    }

    void servicesRegisteredBeforeStartAreUsed() {
        env->seed({{"isfirst", false}});
        auto config = std::make_unique<ConfigService>(env->settingsDir());
        // The plain pointer is kept to recognise the object later, once the registry owns it.
        ConfigService *configRaw = config.get();
        ServiceRegistry::global().put(std::move(config));
        auto engine = std::make_unique<FakeSpeechEngine>();
        FakeSpeechEngine *engineRaw = engine.get();
        ServiceRegistry::global().put(std::make_unique<TtsService>(std::move(engine)));
        QVERIFY(env->start());
        QTRY_VERIFY(home()->isReady());
        // The same address shows that start-up kept the given service and did not put its own in
        // its place.
        QCOMPARE(ServiceRegistry::global().find<ConfigService>(), configRaw);
        QCOMPARE(ConfigService::I(), configRaw);
        // The test never initialised the settings itself, so a store can only come from start-up.
        QVERIFY(configRaw->hasStore());
        QVERIFY(!engineRaw->calls.isEmpty()); // initialised through the registered engine
    }

    void updateSheetShowsTheVersions_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("langUi");
        QTest::addColumn<QString>("text"); // empty: no sheet
        QTest::newRow("0 -> 12, English") << 0 << "en_US"
                                          << "content version: 0->12";
        QTest::newRow("0 -> 12, Russian") << 0 << "ru_RU"
                                          << "версия контента: 0->12";
        // Equal versions are the boundary: the sheet is offered only for a higher number on the
        // server.
        QTest::newRow("already 12") << 12 << "en_US"
                                    << "";
    }
    void updateSheetShowsTheVersions() {
        QFETCH(int, stored);
        QFETCH(QString, langUi);
        QFETCH(QString, text);
        env->seed({{"isfirst", false}, {"vers", stored}, {"langui", langUi}});
        // Served before the start, because the home screen asks for the index by itself.
        serveIndex(R"({"Version": 12})");
        QSignalSpy opened(nav, &Navigator::openPopup);
        QVERIFY(env->start());
        QTRY_VERIFY(home()->isReady());
        if (text.isEmpty()) {
            // A check of our own completes only after its answer has been acted on.
            QCoro::waitFor(home()->checkVersion());
            QVERIFY(!popupNamed(opened, "updateSheet"));
            return;
        }
        QTRY_VERIFY(popupNamed(opened, "updateSheet"));
        QObject *sheet = popupNamed(opened, "updateSheet");
        // Both rows with a text store 0, so the bare pair is the same for them; only the sentence
        // around it depends on the language.
        QCOMPARE(sheet->property("versions").toString(), QStringLiteral("0->12"));
        QCOMPARE(labelText(AppFixture::popupItem(sheet, "updateSheetVersions")), text);
    }

    void sheetDownloadOpensTheUpdateScreenAndOnlineJustCloses() {
        env->seed({{"isfirst", false}, {"langui", QStringLiteral("en_US")}});
        serveIndex(R"({"Version": 3})");
        QSignalSpy opened(nav, &Navigator::openPopup);
        QVERIFY(env->start());
        QTRY_VERIFY(popupNamed(opened, "updateSheet"));
        // The choice to stay online closes the sheet and leaves the route and the stored version
        // alone.
        QMetaObject::invokeMethod(
            AppFixture::popupItem(popupNamed(opened, "updateSheet"), "updateSheetOnline"), "clicked");
        QTRY_COMPARE(nav->openPopupCount(), 0);
        QCOMPARE(nav->currentRoute(), QStringLiteral("/home"));

        // The closed sheet is still in the spy's record and would be found first.
        opened.clear();
        // The stored version is still 0 against 3 on the server, so a second check offers the
        // sheet again. When the check returns the popup has already been opened, which is why the
        // lookup below does not wait.
        QCoro::waitFor(home()->checkVersion());
        QObject *sheet = popupNamed(opened, "updateSheet");
        QVERIFY(sheet);
        QMetaObject::invokeMethod(AppFixture::popupItem(sheet, "updateSheetDownload"), "clicked");
        QTRY_COMPARE(nav->currentRoute(), QStringLiteral("/update-content"));
        // The update screen lies on top of the home screen and does not replace it.
        QCOMPARE(nav->depth(), 2);
    }

    void updateDialogShowsTheNotesOfTheLanguage_data() {
        QTest::addColumn<QString>("langUi");
        QTest::addColumn<QString>("notes");
        QTest::newRow("en_US") << "en_US"
                               << "New words";
        QTest::newRow("ru_RU") << "ru_RU"
                               << "Новые слова";
        // Only the exact value en_US selects the plain notes. A spelling with a hyphen, such as
        // en-GB, falls to the same notes as ru_RU.
        QTest::newRow("a system locale name") << "en-GB"
                                              << "Новые слова";
    }
    void updateDialogShowsTheNotesOfTheLanguage() {
        QFETCH(QString, langUi);
        QFETCH(QString, notes);
        env->seed({{"isfirst", false}, {"vers", 1}, {"langui", langUi}});
        // Build 7 against 8 on the server brings up the dialog. The content version is 1 on both
        // sides, so no sheet may follow, and the test checks that as well.
        HomeController::setBuildNumberOverride(QStringLiteral("7"));
        serveIndex(
            R"({"Version": 1, "winversionNumber": 8, "Notes": "New words", "Notes_ru": "Новые слова"})");
        QSignalSpy opened(nav, &Navigator::openPopup);
        QVERIFY(env->start());
        QTRY_VERIFY(popupNamed(opened, "updateDialog"));
        QObject *dialog = popupNamed(opened, "updateDialog");
        QCOMPARE(labelText(AppFixture::popupItem(dialog, "updateNotes")), notes);
        QVERIFY(!popupNamed(opened, "updateSheet"));
        QMetaObject::invokeMethod(AppFixture::popupItem(dialog, "updateLater"), "clicked");
        QTRY_COMPARE(nav->openPopupCount(), 0);
    }

    // A newer desktop build and newer content at once: the dialog first, holding the keys (Enter
    // presses its focused button), then the sheet, holding them in turn; never one over the other.
    void dialogThenSheetEachHoldingTheKeys() {
        // Both offers are due at once: content 1 against 2, and build 7 against 8. This is the
        // case in which their order matters.
        env->seed({{"isfirst", false}, {"vers", 1}, {"langui", QStringLiteral("en_US")}});
        HomeController::setBuildNumberOverride(QStringLiteral("7"));
        serveIndex(R"({"Version": 2, "winversionNumber": 8, "Notes": "New words"})");
        QSignalSpy opened(nav, &Navigator::openPopup);
        QVERIFY(env->start());
        QQuickWindow *window = env->window();
        // Key presses depend on the window being active, so the test does not go on until it is.
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_VERIFY(popupNamed(opened, "updateDialog"));
        QObject *dialog = popupNamed(opened, "updateDialog");
        QCOMPARE(AppFixture::popupName(dialog), QStringLiteral("Update is available"));
        // Gives a sheet opened too early the time to show itself before the popups are counted.
        QTest::qWait(300);
        QCOMPARE(nav->openPopupCount(), 1);
        QVERIFY(!popupNamed(opened, "updateSheet"));
        QQuickItem *later = AppFixture::popupItem(dialog, "updateLater");
        QTRY_VERIFY(dialog->property("activeFocus").toBool());
        // Tab moves through the dialog until the button has the focus. The limit of five keeps a
        // button that cannot be reached from causing an endless loop; the comparison below then
        // fails.
        for (int i = 0; i < 5 && window->activeFocusItem() != later; ++i)
            QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem(), later);
        // The dialog is gone once closed: only what opens after it is looked at.
        QSignalSpy openedAfter(nav, &Navigator::openPopup);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(popupNamed(openedAfter, "updateSheet"));
        QObject *sheet = popupNamed(openedAfter, "updateSheet");
        // The accessible text has to name the version on offer, which is 2 here.
        QVERIFY(AppFixture::popupName(sheet).contains(QStringLiteral("2")));
        QTRY_COMPARE(nav->openPopupCount(), 1);
        QTRY_VERIFY(sheet->property("activeFocus").toBool());
        // Escape works only if the sheet has really taken over the keys from the closed dialog.
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE(nav->openPopupCount(), 0);
        QCOMPARE(nav->currentRoute(), QStringLiteral("/home"));
    }

    void updateOffers_data() {
        QTest::addColumn<QByteArray>("index"); // empty: no index (no network)
        QTest::addColumn<QString>("build");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("langUi");
        // The dash marks a missing offer because an empty text is a valid one: a newer build
        // without notes still brings up the dialog.
        QTest::addColumn<QString>("dialogNotes"); // "-" for no dialog
        QTest::addColumn<QString>("sheet");       // "-" for no sheet
        QTest::newRow("no index") << QByteArray() << "7" << 0 << "en_US"
                                  << "-"
                                  << "-";
        QTest::newRow("newer build, en")
            << QByteArray(R"({"Version":1,"winversionNumber":8,"Notes":"n","Notes_ru":"r"})") << "7" << 1
            << "en_US"
            << "n"
            << "-";
        QTest::newRow("newer build, no notes")
            << QByteArray(R"({"Version":1,"winversionNumber":8})") << "7" << 1 << "ru_RU"
            << ""
            << "-";
        QTest::newRow("same build") << QByteArray(R"({"Version":1,"winversionNumber":7})") << "7" << 1
                                    << "en_US"
                                    << "-"
                                    << "-";
        QTest::newRow("no desktop build") << QByteArray(R"({"Version":1})") << "7" << 1 << "en_US"
                                          << "-"
                                          << "-";
        // The server's 8 would be newer than 7, but "7a" does not read as a number, so nothing is
        // offered.
        QTest::newRow("build not a number")
            << QByteArray(R"({"Version":1,"winversionNumber":8})") << "7a" << 1 << "en_US"
            << "-"
            << "-";
        // The two offers are independent: 9 is above 7 and 12 is above 0. A language other than
        // en_US gets the Notes_ru text.
        QTest::newRow("both") << QByteArray(R"({"Version":12,"winversionNumber":9,"Notes_ru":"r"})") << "7"
                              << 0 << "de_DE"
                              << "r"
                              << "0->12";
        // A stored version above the server's is left alone, so content is never offered
        // downwards.
        QTest::newRow("stored newer than server") << QByteArray(R"({"Version":12})") << "7" << 13 << "en_US"
                                                  << "-"
                                                  << "-";
    }
    void updateOffers() {
        QFETCH(QByteArray, index);
        QFETCH(QString, build);
        QFETCH(int, stored);
        QFETCH(QString, langUi);
        QFETCH(QString, dialogNotes);
        QFETCH(QString, sheet);
        // Stays empty when there is no index, which is how a failed fetch looks to the function
        // under test.
        std::optional<Maininfo> info;
        if (!index.isEmpty()) {
            info = Maininfo::fromJson(nlohmann::ordered_json::parse(index.toStdString()));
            QVERIFY(info);
        }
        HomeController::setBuildNumberOverride(build);
        // The decision is a static function of its arguments, so the app is not started here. The
        // build goes through buildNumber(), so the reading of the overridden text is tested along
        // with it.
        const auto offers = HomeController::updateOffers(info, HomeController::buildNumber(), stored, langUi);
        QCOMPARE(offers.dialogNotes.value_or(QStringLiteral("-")), dialogNotes);
        QCOMPARE(offers.sheetVersions.value_or(QStringLiteral("-")), sheet);
    }

    void developerModeAddsTwoFooterButtons() {
        env->seed({{"isfirst", false}, {"isdev", false}});
        QVERIFY(env->start());
        QTRY_VERIFY(home()->isReady());
        QTRY_VERIFY(AppFixture::screenItem("footer_1"));
        QVERIFY(!AppFixture::screenItem("footer_2"));

        // Announces the change at once, before the setter returns, which is why the next line can
        // already see the screen as not ready.
        ConfigService::I()->setIsDevmodeOn(true);
        QVERIFY(!home()->isReady()); // rebuilt whole after the announcement
        QTRY_VERIFY(home()->isReady());
        // Footer items are numbered from 0, so the step from footer_1 to footer_3 as the last one
        // means two more buttons.
        QTRY_VERIFY(AppFixture::screenItem("footer_3"));
        QMetaObject::invokeMethod(AppFixture::screenItem("footer_2"), "clicked");
        QCOMPARE(nav->currentRoute(), QStringLiteral("/not-found"));
        // The other footer button is on the home screen, so the test has to return there before
        // pressing it.
        nav->back();
        QMetaObject::invokeMethod(AppFixture::screenItem("footer_1"), "clicked");
        QCOMPARE(nav->currentRoute(), QStringLiteral("/about"));
        QCOMPARE(labelText(AppFixture::screenItem("aboutMoreInfo")), LocService::I()->About_MoreInfo());
    }

    void lessonButtonOpensTheModuleWithItsCaption() {
        env->seed({{"isfirst", false}, {"langui", QStringLiteral("ru_RU")}});
        QVERIFY(env->start());
        QTRY_VERIFY(AppFixture::screenItem("lesson_math_module"));
        QMetaObject::invokeMethod(AppFixture::screenItem("lesson_math_module"), "clicked");
        QCOMPARE(nav->depth(), 2);
        // The screen gets the module's name and the caption in the interface language, in that
        // order. The Russian setting makes it visible that the caption was translated.
        QCOMPARE(nav->currentController()->argument().toStringList(),
                 (QStringList{"math_module", QStringLiteral("Математика")}));
    }

    void languageFlagsMarkOnlyAnExactValue_data() {
        QTest::addColumn<QString>("stored"); // empty: nothing stored
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("russian");
        QTest::newRow("en_US") << "en_US" << true << false;
        QTest::newRow("ru_RU") << "ru_RU" << false << true;
        // The underscore is part of the value: the same language written with a hyphen marks no
        // flag.
        QTest::newRow("ru-RU") << "ru-RU" << false << false;
        QTest::newRow("de_DE") << "de_DE" << false << false;
    }
    void languageFlagsMarkOnlyAnExactValue() {
        QFETCH(QString, stored);
        QFETCH(bool, english);
        QFETCH(bool, russian);
        env->seed({{"langui", stored}});
        // The settings object is enough for this test, so it is made directly on the seeded folder
        // and no app is started.
        ConfigService config(env->settingsDir());
        QCoro::waitFor(config.init());
        const QVariantList flags = LanguageChoice::instance()->flags();
        QCOMPARE(flags.size(), 2);
        QCOMPARE(flags[0].toMap()["value"].toString(), QStringLiteral("en_US"));
        QCOMPARE(flags[0].toMap()["marked"].toBool(), english);
        // With de_DE stored both flags stay unmarked; there is no fallback to one of them.
        QCOMPARE(flags[1].toMap()["marked"].toBool(), russian);
    }

    void settingsDialogStoresTheChoiceAndRedrawsEverything() {
        env->seed({{"isfirst", false}, {"langui", QStringLiteral("en_US")}});
        QSignalSpy opened(nav, &Navigator::openPopup);
        QVERIFY(env->start());
        QTRY_VERIFY(home()->isReady());
        // Watched only from here on, so redraws during start-up do not count towards the single
        // one expected below.
        QSignalSpy redraw(nav, &Navigator::appUpdate);
        LanguageChoice::showLanguageDialog(LanguageChoice::Form::Settings);
        // The dialog is opened within the call above, so it can be looked up without waiting.
        QObject *dialog = popupNamed(opened, "languageDialog");
        QVERIFY(dialog);
        QMetaObject::invokeMethod(AppFixture::popupItem(dialog, "flag_ru_RU"), "clicked");
        // The choice is stored by the time the click returns, while the popup closes and the
        // greeting changes later; those two are waited for.
        QCOMPARE(ConfigService::I()->LangUi(), QStringLiteral("ru_RU"));
        QCOMPARE(redraw.count(), 1);
        QTRY_COMPARE(nav->openPopupCount(), 0);
        QTRY_COMPARE(labelText(AppFixture::screenItem("homeGreeting")),
                     QStringLiteral("Wordlane - добро пожаловать в мир английского"));
    }
};

QTEST_MAIN(TestHomeView)
#include "tst_home_view.moc"
