/*
 * Checks TtsService by the calls it makes on a fake speech engine, which logs each one as a short
 * string such as "rate:0.5" or "speak:cat". A Fixture hands the fake to a service, runs init and
 * empties the log, so a test then plays something and compares the strings logged since. A new
 * ConfigService on a temporary directory is made before each test function, because tests choose
 * voices through the shared ConfigService::I(). Coroutines are run to their end with
 * QCoro::waitFor, except where a test needs an utterance left waiting.
 */
#include "core/services/config_service.h"
#include "core/services/tts_service.h"
#include "data/models/dictbase_model.h"
#include "fake_speech_engine.h"

#include <QTemporaryDir>
#include <QtTest>

#include <QCoro/QCoroTask>

namespace {
// The service owns the fake; `engine` only points into it and is valid as long as `tts` lives.
struct Fixture {
    FakeSpeechEngine *engine = nullptr;
    std::unique_ptr<TtsService> tts;
    Fixture(QStringList languages = {}, QList<QVariantMap> voices = {}) {
        auto fake = std::make_unique<FakeSpeechEngine>();
        // Languages and voices have to be in place before init, which asks the engine for both.
        fake->languages = std::move(languages);
        fake->voices = std::move(voices);
        // The pointer is taken before the move, which leaves `fake` empty.
        engine = fake.get();
        tts = std::make_unique<TtsService>(std::move(fake));
        QCoro::waitFor(tts->init());
        // Drops the calls made by init, so a test sees only those it causes itself.
        engine->takeCalls();
    }
};

// The rate of a repeated word, a third of the normal 0.5. QString::number gives six significant
// digits, "0.166667", and the engine's log is compared with that text exactly.
const QString Slow = QString::number(1.0 / 6.0);

// Decodes both strings as UTF-8, since the names passed in include Cyrillic ones.
QList<Translations> translations(std::initializer_list<std::pair<const char *, const char *>> entries) {
    QList<Translations> list;
    for (const auto &[lang, name] : entries)
        list.append(Translations{QString::fromUtf8(lang), QString::fromUtf8(name), nullptr});
    return list;
}
} // namespace

class TestTtsService : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and again before each data row, so a voice chosen in one test
    // is not seen in the next.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_config = std::make_unique<ConfigService>(m_dir->path());
        QCoro::waitFor(m_config->init());
    }
    // A test's service is a local that is gone by now, so both shared pointers are cleared to keep
    // the next test from reaching a destroyed object.
    void cleanup() {
        TtsService::setI(nullptr);
        m_config.reset();
        ConfigService::setI(nullptr);
    }

    // Built without Fixture, which would have emptied the log that is checked here.
    void initAsksVoicesThenLanguagesAndBecomesI() {
        auto fake = std::make_unique<FakeSpeechEngine>();
        FakeSpeechEngine *engine = fake.get();
        TtsService tts(std::move(fake));
        QVERIFY(engine->calls.isEmpty()); // construction makes no engine call
        QCoro::waitFor(tts.init());
        QCOMPARE(engine->calls, (QStringList{"completion:on", "voices", "languages"}));
        QCOMPARE(TtsService::I(), &tts);
    }

    // For English, en-US wins wherever it stands in the list, with case ignored and an underscore
    // taken for a hyphen; next comes the first entry with the "en" prefix, then the default en-US.
    // The chosen entry keeps the engine's spelling: {"en-GB", "EN_us", "ru"} gives "EN_us". For
    // Russian the first "ru" entry in any case is taken, or else ru-RU.
    void languagesAreSettled_data() {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("langEn");
        QTest::addColumn<QString>("langNat");
        QTest::newRow("en-GB before en-US") << QStringList{"en-GB", "en-US", "ru-RU"} << "en-US"
                                            << "ru-RU";
        QTest::newRow("underscore and case") << QStringList{"en-GB", "EN_us", "ru"} << "EN_us"
                                             << "ru";
        QTest::newRow("first of the prefix") << QStringList{"en-GB", "en-AU"} << "en-GB"
                                             << "ru-RU";
        QTest::newRow("RU-ru kept as spelled") << QStringList{"de-DE", "RU-ru", "ru-RU"} << "en-US"
                                               << "RU-ru";
        QTest::newRow("prefix ignores case") << QStringList{"EN-029", "Ru-LV"} << "EN-029"
                                             << "Ru-LV";
        QTest::newRow("none found") << QStringList{"de-DE", "uk-UA", "be-BY"} << "en-US"
                                    << "ru-RU";
        QTest::newRow("no languages") << QStringList{} << "en-US"
                                      << "ru-RU";
    }
    void languagesAreSettled() {
        QFETCH(QStringList, languages);
        QFETCH(QString, langEn);
        QFETCH(QString, langNat);
        Fixture f(languages);
        QCOMPARE(f.tts->langEn(), langEn);
        QCOMPARE(f.tts->langNat(), langNat);
    }

    // Only the text played just before counts. In cat, cat, dog, cat the second word is slow, and
    // the last is normal again because "dog" came between.
    void repeatedWordIsSlowed() {
        Fixture f({"en-US", "ru-RU"});
        QStringList rates;
        for (const char *word : {"cat", "cat", "dog", "cat"}) {
            QCoro::waitFor(f.tts->playEn(QString::fromLatin1(word)));
            rates << f.engine->takeCalls().first();
        }
        QCOMPARE(rates, (QStringList{"rate:0.5", "rate:" + Slow, "rate:0.5", "rate:0.5"}));
        QCoro::waitFor(f.tts->playEn("cat"));
        QCoro::waitFor(f.tts->playEn("cat"));
        QCOMPARE(f.engine->takeCalls().first(), "rate:" + Slow); // stays slow while repeated
    }

    // Empty text makes no engine call at all. Without a chosen voice the settled language is set;
    // with one, the voice's own locale replaces it, so choosing Alice turns en-US into en-GB. The
    // engine is stopped just before it speaks, which ends whatever was still being said.
    void playEnCallOrder() {
        Fixture f({"en-GB", "en-US"});
        QCoro::waitFor(f.tts->playEn(QString()));
        QVERIFY(f.engine->calls.isEmpty());
        QCoro::waitFor(f.tts->playEn("cat"));
        QCOMPARE(f.engine->takeCalls(), (QStringList{"rate:0.5", "lang:en-US", "stop", "speak:cat"}));

        ConfigService::I()->setVoiceEn({"Alice", "en-GB"});
        QCoro::waitFor(f.tts->playEn("dog"));
        QCOMPARE(f.engine->takeCalls(),
                 (QStringList{"rate:0.5", "lang:en-GB", "voice:Alice/en-GB", "stop", "speak:dog"}));
    }

    // The same word is first played as English on purpose: if native speech followed the repeat
    // rule, the second play would be logged at the slow rate.
    void playNatCallOrder() {
        Fixture f({"ru"});
        QCoro::waitFor(f.tts->playEn("кот"));
        f.engine->takeCalls();
        QCoro::waitFor(f.tts->playNat("кот"));
        // No voice chosen: the language only; the rate is normal and the English memory untouched.
        QCOMPARE(f.engine->takeCalls(), (QStringList{"rate:0.5", "lang:ru", "stop", "speak:кот"}));
        QCOMPARE(f.tts->lastEnText(), "кот");

        ConfigService::I()->setVoiceNat({"Russian", "ru"});
        QCoro::waitFor(f.tts->playNat("собака"));
        QCOMPARE(f.engine->takeCalls(),
                 (QStringList{"rate:0.5", "lang:ru", "voice:Russian/ru", "stop", "speak:собака"}));
    }

    // A preview uses the voice it is given, with none stored in the config. Its sample text
    // replaces the remembered one, so cat, preview, cat plays the second "cat" at 0.5, and
    // lastEnText holds the Russian sample after a native preview.
    void previewsSpeakTheSampleAndResetTheRepeat() {
        Fixture f({"en-US", "ru-RU"});
        QCoro::waitFor(f.tts->playEn("cat"));
        f.engine->takeCalls();
        QCoro::waitFor(f.tts->playEnCustom({"Bob", "en-AU"}));
        QCOMPARE(f.engine->takeCalls(), (QStringList{"rate:0.5", "lang:en-AU", "voice:Bob/en-AU", "stop",
                                                     "speak:Hello my friend, how are you?"}));
        QCoro::waitFor(f.tts->playEn("cat"));
        QCOMPARE(f.engine->takeCalls().first(), "rate:0.5"); // the preview broke the repeat
        QCoro::waitFor(f.tts->playNatCustom({"Ivan", "ru-RU"}));
        QCOMPARE(f.engine->takeCalls(),
                 (QStringList{"rate:0.5", "lang:ru-RU", "voice:Ivan/ru-RU", "stop",
                              QString::fromUtf8("speak:Привет мой друг, как твои дела?")}));
        QCOMPARE(f.tts->lastEnText(), QString::fromUtf8("Привет мой друг, как твои дела?"));
    }

    // Unlike the settling of languages, this filter minds letter case: C with "RU-ru" and D with
    // "EN-gb" appear in neither list. A voice with no locale is passed over as well.
    void voiceListsFilterByCaseSensitivePrefix() {
        QList<QVariantMap> voices;
        for (const auto &[name, locale] :
             std::initializer_list<std::pair<const char *, const char *>>{{"A", "en-US"},
                                                                          {"B", "ru-RU"},
                                                                          {"C", "RU-ru"},
                                                                          {"D", "EN-gb"},
                                                                          {"E", "en-GB"},
                                                                          {"G", "de-DE"},
                                                                          {"H", "ru"}})
            voices.append(FakeSpeechEngine::voice(name, locale));
        voices.insert(5, QVariantMap{{"name", "F"}}); // no locale at all
        Fixture f({}, voices);
        QCOMPARE(f.engine->voices.size(), 8);
        const QList<TtsVoice> en = QCoro::waitFor(f.tts->GetVoicesEn());
        QCOMPARE(en, (QList<TtsVoice>{{"A", "en-US"}, {"E", "en-GB"}}));
        const QList<TtsVoice> ru = QCoro::waitFor(f.tts->GetVoicesNat());
        QCOMPARE(ru, (QList<TtsVoice>{{"B", "ru-RU"}, {"H", "ru"}}));
        Fixture empty;
        QVERIFY(QCoro::waitFor(empty.tts->GetVoicesEn()).isEmpty());
    }

    // Two empty results differ: no list or an empty list gives an empty string, while a list
    // without a Russian entry gives a single space. The language must be ru-RU in any letter case;
    // a bare "ru" does not match.
    void findTranslate_data() {
        QTest::addColumn<std::optional<QList<Translations>>>("list");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << std::optional<QList<Translations>>() << "";
        QTest::newRow("empty") << std::optional(QList<Translations>{}) << "";
        QTest::newRow("only English") << std::optional(translations({{"en-US", "cat"}})) << " ";
        QTest::newRow("upper-case RU-RU") << std::optional(translations({{"RU-RU", "кот"}})) << "кот";
        QTest::newRow("first Russian wins")
            << std::optional(translations({{"en-US", "cat"}, {"ru-ru", "кот"}, {"ru-RU", "кошка"}})) << "кот";
        QTest::newRow("plain ru is not ru-ru") << std::optional(translations({{"ru", "кот"}})) << " ";
    }
    void findTranslate() {
        QFETCH(std::optional<QList<Translations>>, list);
        QFETCH(QString, expected);
        QCOMPARE(TtsService::findTranslate(list), expected);
    }

    // The single space that findTranslate returns for a list without Russian must not reach the
    // engine.
    void playTranslateSpeaksOnlyARussianEntry() {
        Fixture f({"ru-RU"});
        QCoro::waitFor(f.tts->playTranslate(translations({{"en-US", "cat"}})));
        QCoro::waitFor(f.tts->playTranslate(std::nullopt));
        QVERIFY(f.engine->calls.isEmpty());
        QCoro::waitFor(f.tts->playTranslate(translations({{"en-US", "cat"}, {"RU-ru", "кот"}})));
        QCOMPARE(f.engine->takeCalls().last(), QString::fromUtf8("speak:кот"));
    }

    void stopEndsAWaitingUtterance() {
        Fixture f({"en-US"});
        f.engine->hangUtterances = true;
        bool done = false;
        // The coroutine runs at once up to its first suspension, so the utterance is already
        // waiting when play() returns. It uses the locals by reference, so they have to outlive
        // it.
        auto play = [&]() -> QCoro::Task<> {
            co_await f.tts->playEn("cat");
            done = true;
        };
        play();
        QVERIFY(!done);
        QCoro::waitFor(f.tts->stop());
        // The waiting coroutine may resume only from the event loop, hence the polling.
        QTRY_VERIFY(done);
    }

    void anEngineThatNeverFinishesDoesNotHangTheCaller() {
        Fixture f({"en-US"});
        f.engine->hangUtterances = true;
        // With stop ignored too, only the time bound can end the wait.
        f.engine->ignoreStop = true;
        f.tts->setUtteranceBound(std::chrono::milliseconds(100), std::chrono::milliseconds(10));
        // Has to be set before the call; the test fails if this message does not appear.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("did not finish"));
        QElapsedTimer timer;
        timer.start();
        QCoro::waitFor(f.tts->playEn("cat"));
        // 100 + 3 * 10 ms; the bound grows with the text and with slow speech.
        QVERIFY2(timer.elapsed() >= 120 && timer.elapsed() < 2000,
                 qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(f.tts->lastEnText(), "cat");
    }

    // Without init the calls must still return, with nothing spoken and an empty voice list,
    // instead of waiting for ever.
    void withoutInitNothingIsSpoken() {
        TtsService tts;
        QCoro::waitFor(tts.playEn("cat"));
        QVERIFY(QCoro::waitFor(tts.GetVoicesEn()).isEmpty());
    }

private:
    // Declared before the config so that it is destroyed after it, and the directory outlasts its
    // user.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ConfigService> m_config;
};

QTEST_GUILESS_MAIN(TestTtsService)
#include "tst_tts_service.moc"
