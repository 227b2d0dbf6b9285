/*
 * Opens the settings screen in a complete application and checks it in both directions: what is
 * done to a control must reach the stored config, and what is stored must show in the rows. Before
 * each test, init builds a new AppFixture with a fake speech engine, starts it on the not-found
 * route and goes to /settings from there. Controls are found by object name, then clicked or given
 * a value together with the signal a user's action would raise. Popups open and close over time,
 * so their state is polled, and they are searched through the popup helpers because item() looks
 * only inside the current screen.
 */
#include "app_fixture.h"
#include "data/providers/flag_provider.h"
#include "modules/general/settings/settings_controller.h"
#include "shared/language/language_choice.h"

#include <QQmlComponent>
#include <QSignalSpy>
#include <QTest>

namespace {
// The order matters: voiceChooser takes Bob and Irina by index, 1 and 2, as the last voices listed
// for their languages. Olga's "RU-ru" is there to be left out of the Russian list.
const QList<QVariantMap> Voices = {
    FakeSpeechEngine::voice("Alice", "en-US"),
    FakeSpeechEngine::voice("Bob", "en-GB"),
    FakeSpeechEngine::voice("Irina", "ru-RU"),
    FakeSpeechEngine::voice("Olga", "RU-ru"),
};
const QUrl UsaFlag("qrc:/assets/images/lang/lang_usa.png");
const QUrl RussiaFlag("qrc:/assets/images/lang/lang_russia.png");
// The picture expected where a country has no flag of its own, as with Bob's en-GB.
const QUrl NoImage("qrc:/assets/images/common/no_image.png");
} // namespace

class TestSettingsView : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> env;
    // Taken once for the whole run while the fixture is rebuilt for each test, so the navigator
    // has to be the same object throughout.
    Navigator *nav = Navigator::instance();

    // Null while another screen is current, so a test that leaves /settings must not use it
    // afterwards.
    SettingsController *settings() const {
        return qobject_cast<SettingsController *>(nav->currentController());
    }
    QQuickItem *item(const QString &name) const { return AppFixture::findItem(nav->currentItem(), name); }
    // Searches in two steps because the rows share the inner name "rowValue": first the row in the
    // screen, then the text inside that row. The result is used unchecked, so the row name has to
    // exist.
    QString rowValue(const QString &row) const {
        return AppFixture::findItem(item(row), "rowValue")->property("text").toString();
    }
    QString rowTitle(const QString &row) const {
        return AppFixture::findItem(item(row), "rowTitle")->property("text").toString();
    }

    // Moves a slider as a drag does: the thumb takes the position, then the slider reports it.
    static void moveSlider(QQuickItem *slider, double position) {
        // The value is set before the signal is raised, so that a handler reading the slider finds
        // the new position.
        slider->setProperty("value", position);
        QMetaObject::invokeMethod(slider, "moved");
    }
    // Flips whatever state the control is in, so the outcome depends on the starting state; the
    // signal follows the change, as in moveSlider.
    static void toggle(QQuickItem *control) {
        control->setProperty("checked", !control->property("checked").toBool());
        QMetaObject::invokeMethod(control, "toggled");
    }

private slots:
    // Runs before each data row too, so every row starts from the default settings.
    void init() {
        AppFixture::Options options;
        // The voices go into the options because the fixture is built from them on the next line.
        options.voices = Voices;
        env = std::make_unique<AppFixture>(options);
        QVERIFY(env->isValid());
        // Starting on another route leaves a screen beneath the settings, so that Escape has
        // somewhere to go back to.
        QVERIFY(env->start(RouteName::NotFound));
        nav->toNamed(QStringLiteral("/settings"));
        // Both checks guard the helpers, which use the controller and the rows without testing for
        // null.
        QVERIFY(settings());
        QVERIFY(item("rowLanguage"));
    }
    void cleanup() {
        env.reset();
    }

    void rowsShowTheStoredSettings() {
        // The language by its name, and a voice without a name by its language alone.
        QCOMPARE(rowValue("rowLanguage"), QStringLiteral("English"));
        QCOMPARE(rowValue("rowVoiceEn"), QStringLiteral("en-US"));
        QCOMPARE(rowValue("rowVoiceNat"), QStringLiteral("ru-RU"));
        // The config holds the delay in milliseconds, 3000 by default, while the row and the
        // slider show seconds.
        QCOMPARE(rowValue("rowDelay"), QStringLiteral("3"));
        QCOMPARE(item("delaySlider")->property("value").toDouble(), 3.0);
        QCOMPARE(item("volumeSlider")->property("value").toDouble(), 0.5);
        QCOMPARE(item("volumeSlider")->property("label").toString(), QStringLiteral("0.5"));
        QCOMPARE(rowTitle("rowStoreInfo"), QStringLiteral("Store: null"));
        QVERIFY(rowTitle("rowAppInfo").startsWith(QStringLiteral("App: ")));
        QVERIFY(rowTitle("rowAppInfo").contains(QStringLiteral(", package: ")));
        QVERIFY(rowTitle("rowVersionInfo").contains(QStringLiteral(", code: ")));
        QCOMPARE(rowTitle("rowSayTranslate"), QStringLiteral("Say the translation"));
    }

    // A position is cut down to the whole second, not rounded: 1.9 is stored as 1000 ms and 2.8 as
    // 2000. The positions lie on a grid of 0.9 from 1 to 10, and adding such steps can end a hair
    // below 10; the last row asks for 10000 there, where plain truncation would give 9000.
    void delaySliderKeepsWholeSeconds_data() {
        QTest::addColumn<double>("position");
        QTest::addColumn<int>("storedMs");
        QTest::newRow("1") << 1.0 << 1000;
        QTest::newRow("1.9") << 1.9 << 1000;
        QTest::newRow("2.8") << 2.8 << 2000;
        QTest::newRow("9.1") << 9.1 << 9000;
        QTest::newRow("10") << 10.0 << 10000;
        QTest::newRow("grid sum just under 10") << 1.0 + 0.9 * 10 - 1e-12 << 10000;
    }
    // After a move the config, the row, the slider's label and the thumb must all agree on the
    // same second.
    void delaySliderKeepsWholeSeconds() {
        QFETCH(double, position);
        QFETCH(int, storedMs);
        QQuickItem *slider = item("delaySlider");
        moveSlider(slider, position);
        QCOMPARE(env->config->AutoScrollDelay(), storedMs);
        const QString seconds = QString::number(storedMs / 1000);
        QCOMPARE(rowValue("rowDelay"), seconds);
        QCOMPARE(slider->property("label").toString(), seconds);
        // The thumb settles on the whole second.
        QCOMPARE(slider->property("value").toDouble(), storedMs / 1000.0);
    }

    // Starts from the default 3 seconds: one step up gives 4, three down give 1, and a further
    // step down stays at 1. Twelve steps up from there would reach 13 but stop at 10.
    void delayKeysStepWholeSeconds() {
        SettingsController *c = settings();
        c->StepAutoScrollDelay(1);
        QCOMPARE(env->config->AutoScrollDelay(), 4000);
        c->StepAutoScrollDelay(-3);
        c->StepAutoScrollDelay(-1);
        QCOMPARE(env->config->AutoScrollDelay(), 1000);
        for (int i = 0; i < 12; ++i)
            c->StepAutoScrollDelay(1);
        QCOMPARE(env->config->AutoScrollDelay(), 10000);
    }

    // The two switches show and set one stored value, IsMusicOn: turning music off clears the
    // translation switch, and turning that switch on brings the music and its volume slider back.
    void musicSwitchHidesTheVolumeAndSayTranslateFollowsIt() {
        QQuickItem *volume = item("volumeSlider");
        // This is what 0.1 + 0.2 gives in floating point. QCOMPARE allows doubles a tiny
        // difference, so the label's text is the stricter check that the extra digits are gone.
        moveSlider(volume, 0.30000000000000004);
        QCOMPARE(env->config->MusicVolume(), 0.3);
        QCOMPARE(volume->property("label").toString(), QStringLiteral("0.3"));

        toggle(item("musicSwitch"));
        QCOMPARE(env->config->IsMusicOn(), false);
        QVERIFY(!volume->isVisible());
        QCOMPARE(item("sayTranslateSwitch")->property("checked").toBool(), false);

        toggle(item("sayTranslateSwitch"));
        QCOMPARE(env->config->IsMusicOn(), true);
        QVERIFY(volume->isVisible());
        // The volume set before the music went off is kept while the slider is hidden.
        QCOMPARE(volume->property("value").toDouble(), 0.3);
        QCOMPARE(item("musicSwitch")->property("checked").toBool(), true);
    }

    // The spy is made before the switch is toggled, so it catches the announcement: exactly one,
    // carrying the key "isdev".
    void devModeSwitchStoresAndAnnounces() {
        QSignalSpy announced(env->config, &ConfigService::settingsUpdate);
        toggle(item("devmodeSwitch"));
        QCOMPARE(env->config->IsDevmodeOn(), true);
        QCOMPARE(announced.size(), 1);
        QCOMPARE(announced[0][0].toString(), QStringLiteral("isdev"));
        QCOMPARE(item("devmodeSwitch")->property("checked").toBool(), true);
    }

    // The language is changed in the config, not on the screen, so the rows can follow only
    // through the controller's update. That comes later, and reading the texts before it would
    // find the old ones.
    void languageChangeRedrawsTheRow() {
        QSignalSpy redrawn(settings(), &ScreenController::updated);
        env->config->setLangUi(QStringLiteral("ru_RU"));
        QTRY_VERIFY(redrawn.size() > 0); // 100 ms after the announcement
        QCOMPARE(rowValue("rowLanguage"), QStringLiteral("Русский"));
        QCOMPARE(rowTitle("rowMusic"), QStringLiteral("Музыка"));
        // The information rows follow the language as well.
        QVERIFY(rowTitle("rowVersionInfo").startsWith(QStringLiteral("Версия: ")));
        QCOMPARE(rowTitle("rowDevmode"), QStringLiteral("Режим разработчика"));
    }

    void languageRowOpensTheLanguageDialog() {
        // The dialog belongs to the home screen; a dialog that cannot be built must fail here, not crash.
        QQmlComponent dialog(nav->engine(), LanguageChoice::dialogUrl(LanguageChoice::Form::Settings));
        // An error in the dialog's QML is reported here with its text.
        QVERIFY2(dialog.isReady(), qPrintable(dialog.errorString()));
        QQuickWindow *window = env->window();
        // Key presses and active focus need an active window, so the test waits for that before
        // going on.
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QQuickItem *row = item("rowLanguage");
        // Focus is put on the row first, since the test later checks that it returns there.
        row->forceActiveFocus();
        AppFixture::click(row);
        QObject *popup = nullptr;
        // The assignment sits inside the polled condition, so the lookup is repeated until the
        // dialog is open and `popup` ends up set.
        QTRY_VERIFY((popup = AppFixture::openPopup("languageDialog")));
        QCOMPARE(nav->openPopupCount(), 1);
        QCOMPARE(AppFixture::popupName(popup), QStringLiteral("UI language"));

        // The dialog has the keys: Escape closes it, the screen stays, and the row that opened
        // it has the focus again.
        QTRY_VERIFY(popup->property("activeFocus").toBool());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE(nav->openPopupCount(), 0);
        QCOMPARE(nav->currentRoute(), QStringLiteral("/settings"));
        QTRY_VERIFY(row->hasActiveFocus());
        // With no dialog open, Escape leaves the screen.
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE(nav->currentRoute(), QStringLiteral("/not-found"));
    }

    // The names stand in the engine's order, and the preview is the full list of calls for the
    // last name, since that is the row the test plays and chooses.
    void voiceChooser_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<QUrl>>("flags");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("preview");
        QTest::newRow("english") << "rowVoiceEn" << QStringList{"Alice", "Bob"}
                                 << QList<QUrl>{UsaFlag, NoImage} << "Choose the English voice"
                                 << QStringList{"rate:0.5", "lang:en-GB", "voice:Bob/en-GB", "stop",
                                                "speak:Hello my friend, how are you?"};
        // A locale in other letter case is no Russian voice.
        QTest::newRow("native") << "rowVoiceNat" << QStringList{"Irina"} << QList<QUrl>{RussiaFlag}
                                << "Choose the Russian voice"
                                << QStringList{"rate:0.5", "lang:ru-RU", "voice:Irina/ru-RU", "stop",
                                               QStringLiteral("speak:") +
                                                   QString::fromUtf16(TtsService::SampleNat)};
    }
    // Follows one voice through the sheet: list, preview, choice, then the sheet opened a second
    // time. The last row is used, so that for English the choice differs from the first entry,
    // which a default selection could also produce.
    void voiceChooser() {
        QFETCH(QString, row);
        QFETCH(QStringList, names);
        QFETCH(QList<QUrl>, flags);
        QFETCH(QString, title);
        QFETCH(QStringList, preview);

        env->engine->voices = Voices; // the engine's list as the chooser asks for it
        AppFixture::click(item(row));
        // The sheet first has to exist and then finish opening, so the two are waited for
        // separately.
        QTRY_VERIFY(nav->findChild<QObject *>("voiceSheet"));
        QObject *sheet = nav->findChild<QObject *>("voiceSheet");
        QTRY_VERIFY(sheet->property("opened").toBool());
        QQuickItem *content = AppFixture::popupContent(sheet);
        QCOMPARE(AppFixture::findItem(content, "voiceSheetTitle")->property("text").toString(), title);

        QStringList shown;
        QList<QUrl> shownFlags;
        for (const QVariant &v : settings()->voiceRows()) {
            shown << v.toMap().value("name").toString();
            shownFlags << v.toMap().value("flag").toUrl();
        }
        QCOMPARE(shown, names);
        QCOMPARE(shownFlags, flags);
        const int last = names.size() - 1;
        QQuickItem *voiceRow = AppFixture::findItem(content, QStringLiteral("voiceRow_%1").arg(last));
        QVERIFY(voiceRow);
        QCOMPARE(AppFixture::findItem(voiceRow, "voiceFlag")->property("source").toUrl(), flags.last());

        // Empties the log of calls made while the sheet opened, because the preview is compared
        // with the whole log.
        env->engine->takeCalls();
        AppFixture::click(AppFixture::findItem(voiceRow, "voicePlay"));
        // The calls come in one after another, so the log is polled until the full sequence is
        // there.
        QTRY_COMPARE(env->engine->calls, preview);
        QVERIFY(sheet->property("opened").toBool()); // a preview leaves the sheet open

        AppFixture::click(AppFixture::findItem(voiceRow, "voiceCheck"));
        QTRY_COMPARE(nav->openPopupCount(), 0);
        // The last English name is Bob, Voices[1], and the last Russian one Irina, Voices[2]; the
        // expected locale comes from the same entry.
        const TtsVoice chosen{names.last(), Voices[row == "rowVoiceEn" ? 1 : 2].value("locale").toString()};
        QCOMPARE(row == "rowVoiceEn" ? env->config->VoiceEn() : env->config->VoiceNat(), chosen);
        // A named voice shows as name and locale, such as "Bob (en-GB)", unlike the bare locale
        // shown before a choice.
        QTRY_COMPARE(rowValue(row), chosen.name + " (" + chosen.locale + ")");

        // Opened again, the list stands on the voice now in use and marks it, and only it.
        AppFixture::click(item(row));
        QObject *again = nullptr;
        QTRY_VERIFY((again = AppFixture::openPopup("voiceSheet")));
        QCOMPARE(AppFixture::popupItem(again, "voiceList")->property("currentIndex").toInt(), last);
        for (int i = 0; i <= last; ++i) {
            QQuickItem *shownRow = AppFixture::popupItem(again, QStringLiteral("voiceRow_%1").arg(i));
            QCOMPARE(shownRow->property("highlighted").toBool(), i == last);
        }
        // Closes the sheet and waits until it is gone, so that the fixture is not torn down with a
        // popup still open.
        nav->closePopups();
        QTRY_COMPARE(nav->openPopupCount(), 0);
    }

    // After cancelling, the stored voice must still be the default, which has a locale but no
    // name.
    void voiceChooserCancelChangesNothing() {
        AppFixture::click(item("rowVoiceEn"));
        QTRY_VERIFY(nav->findChild<QObject *>("voiceSheet"));
        QObject *sheet = nav->findChild<QObject *>("voiceSheet");
        QTRY_VERIFY(sheet->property("opened").toBool());
        AppFixture::click(AppFixture::findItem(AppFixture::popupContent(sheet), "voiceSheetCancel"));
        QTRY_COMPARE(nav->openPopupCount(), 0);
        QCOMPARE(env->config->VoiceEn(), (TtsVoice{QString(), QStringLiteral("en-US")}));
        QCOMPARE(rowValue("rowVoiceEn"), QStringLiteral("en-US"));
    }

    // The nine lines come in a fixed order and are matched to the character, including the space
    // before some colons. Physical sizes are the window's size times the pixel ratio: a height of
    // 700 at ratio 2 reads "1400.0".
    void screenInfoDescribesTheWindow() {
        QQuickWindow *window = env->window();
        const double r = window->devicePixelRatio();
        const QStringList lines = settings()->screenInfo();
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines[0], "physicalHeight: " + SettingsController::formatReal(window->height() * r));
        QCOMPARE(lines[1], "physicalWidth: " + SettingsController::formatReal(window->width() * r));
        QCOMPARE(lines[2], "DPI: " + SettingsController::formatReal(r));
        QCOMPARE(lines[6], "safeWidth : " + SettingsController::formatReal(window->width()));
        QCOMPARE(lines[7], QStringLiteral("Nat locale : ru-RU"));
        QCOMPARE(lines[8], QStringLiteral("Nat locale (Fx) : ru-RU"));
        window->resize(500, 700);
        // Resizing takes effect later, so the lines are asked for anew at each poll.
        QTRY_COMPARE(settings()->screenInfo()[3], QStringLiteral("logicalHeight: 700.0"));
    }

    // Whole numbers keep one decimal, so 1080 reads "1080.0". Other values get the fewest digits
    // that read back as the same double, which for 0.1 + 0.2 takes all seventeen.
    void formatReal_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 1080.0 << "1080.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("fraction") << 1.25 << "1.25";
        QTest::newRow("shortest round trip") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("negative whole") << -3.0 << "-3.0";
    }
    void formatReal() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(SettingsController::formatReal(value), text);
    }

    // Codes are countries, not languages, and "ru" matches in either case. A country without a
    // picture and an empty code both give the placeholder image, not an empty address.
    void flags_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QUrl>("flag");
        QTest::newRow("ru") << "ru" << RussiaFlag;
        QTest::newRow("RU") << "RU" << RussiaFlag;
        QTest::newRow("US") << "US" << UsaFlag;
        QTest::newRow("gb") << "gb" << NoImage;
        QTest::newRow("empty") << "" << NoImage;
    }
    void flags() {
        QFETCH(QString, code);
        QFETCH(QUrl, flag);
        QCOMPARE(getFlag(code), flag);
    }
};

// A GUI application is needed here, since the tests open a real window and send it clicks and
// keys.
QTEST_MAIN(TestSettingsView)
#include "tst_settings_view.moc"
