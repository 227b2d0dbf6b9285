/*
 * Checks that settings start with sensible defaults, survive a restart through the JSON store
 * file, and announce changes to the listeners that need them. A test makes its own temporary
 * folder, usually gets an initialised service from started(), changes it through setters, then
 * looks at getters, the signal or the file itself. Two pieces of process-wide state are shared,
 * the instance behind ConfigService::I() and the system locale override, so init() fixes the
 * locale and cleanup() resets both. Before reading back what setters wrote to the file, a test
 * waits until the store has no pending writes.
 */
#include "core/platform/key_value_store.h"
#include "core/platform/locale_name.h"
#include "core/services/config_service.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <QCoro/QCoroTask>

#include <memory>
#include <nlohmann/json.hpp>

namespace {
// init() is a coroutine; waitFor() spins the event loop until it finishes, so callers get a
// service that has already read its file. Declare the temporary folder before the returned
// service, so that the service is destroyed first.
std::unique_ptr<ConfigService> started(const QString &dir) {
    auto service = std::make_unique<ConfigService>(dir);
    QCoro::waitFor(service->init());
    return service;
}

// A failed QVERIFY returns only from this helper: the test is marked failed but runs on. The file
// is closed when f goes out of scope, so the bytes are in place before a service starts on them.
void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString storeFile(const QTemporaryDir &dir) {
    return dir.filePath(QString::fromLatin1(KeyValueStore::FileName));
}
} // namespace

class TestConfigService : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row. The default language and native voice come from the
    // system locale, so without this the expected values would depend on the machine.
    void init() { overrideSystemLocaleName(QStringLiteral("ru_RU")); }
    void cleanup() {
        ConfigService::setI(nullptr);
        overrideSystemLocaleName(std::nullopt);
    }

    void freshInstallationGivesDefaults() {
        QTemporaryDir dir;
        auto config = started(dir.path());
        QCOMPARE(ConfigService::I(), config.get());
        QCOMPARE(config->IsFirstRun(), true);
        QCOMPARE(config->Version(), 0);
        QCOMPARE(config->LangUi(), QStringLiteral("ru_RU"));
        QCOMPARE(config->IsDevmodeOn(), false);
        QCOMPARE(config->IsMusicOn(), true);
        QCOMPARE(config->MusicVolume(), 0.5);
        QCOMPARE(config->AutoScrollDelaySec(), 3.0);
        QCOMPARE(config->AutoFirstTime(), 2);
        QCOMPARE(config->AutoSecondtTime(), 1);
        QCOMPARE(config->AutoThirdTime(), 0);
        QCOMPARE(config->IsAutoShuffle(), false);
        QCOMPARE(config->IsAutoRemeber(), false);
        QCOMPARE(config->VoiceEn(), (TtsVoice{QString(), QStringLiteral("en-US")}));
        // The native voice takes the system locale with a hyphen: ru_RU becomes ru-RU. The outer
        // parentheses keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(config->VoiceNat(), (TtsVoice{QString(), QStringLiteral("ru-RU")}));
        // A lower-case UUID without braces: the third group starts with the version digit 8, the
        // fourth with a variant digit from 8 to b.
        static const QRegularExpression v8(
            QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-8[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
        QVERIFY2(v8.match(config->UserID()).hasMatch(), qPrintable(config->UserID()));
        QVERIFY(config->packageInfo().has_value());
        QVERIFY(!config->packageInfo()->installerStore.has_value());
        QVERIFY(!config->packageInfo()->buildNumber.isEmpty());
    }

    // Without init() there is no store behind the service, so setters drop their values and
    // getters keep answering with defaults.
    void beforeInitEverythingIsDefaultAndNothingIsStored() {
        QTemporaryDir dir;
        ConfigService config(dir.path());
        QSignalSpy updates(&config, &ConfigService::settingsUpdate);
        config.setVersion(5);
        config.setLangUi(QStringLiteral("en_US"));
        QCOMPARE(config.Version(), 0);
        // The placeholder id before init(); a started service has a UUID instead.
        QCOMPARE(config.UserID(), QStringLiteral("0"));
        QCOMPARE(config.LangUi(), QStringLiteral("ru_RU"));
        QCOMPARE(updates.count(), 1); // the announcing setter still announces
        QVERIFY(!config.packageInfo().has_value());
        QVERIFY(!QFile::exists(storeFile(dir)));
    }

    void autoScrollDelaySec_data() {
        QTest::addColumn<int>("storedMs");
        QTest::addColumn<double>("setSeconds"); // negative: not set
        QTest::addColumn<double>("expectedSeconds");
        QTest::addColumn<int>("expectedStoredMs");
        // The seconds setter cuts the fraction off: 2.7 becomes 2, held as 2000 ms.
        QTest::newRow("2.7 s keeps whole seconds") << 3000 << 2.7 << 2.0 << 2000;
        QTest::newRow("10 s") << 3000 << 10.0 << 10.0 << 10000;
        // Anything under 1000 ms counts as no delay, in both the seconds and the milliseconds
        // getter.
        QTest::newRow("stored 500 ms reads 0 and stores 0") << 500 << -1.0 << 0.0 << 0;
        QTest::newRow("stored 999 ms reads 0") << 999 << -1.0 << 0.0 << 0;
        QTest::newRow("stored 1000 ms reads 1") << 1000 << -1.0 << 1.0 << 1000;
        // Only the seconds setter drops fractions; 2500 ms set directly still reads as 2.5 s.
        QTest::newRow("stored 2500 ms reads 2.5") << 2500 << -1.0 << 2.5 << 2500;
        QTest::newRow("0.9 s stores 0") << 3000 << 0.9 << 0.0 << 0;
    }
    void autoScrollDelaySec() {
        QFETCH(int, storedMs);
        QFETCH(double, setSeconds);
        QFETCH(double, expectedSeconds);
        QFETCH(int, expectedStoredMs);
        QTemporaryDir dir;
        auto config = started(dir.path());
        config->setAutoScrollDelay(storedMs);
        if (setSeconds >= 0)
            config->setAutoScrollDelaySec(setSeconds);
        QCOMPARE(config->AutoScrollDelaySec(), expectedSeconds);
        QCOMPARE(config->AutoScrollDelay(), expectedStoredMs);
    }

    void announcingSettersSendExactlyOneEvent_data() {
        QTest::addColumn<QString>("event");
        QTest::newRow("language") << QStringLiteral("ui");
        QTest::newRow("developer mode") << QStringLiteral("isdev");
    }
    void announcingSettersSendExactlyOneEvent() {
        QFETCH(QString, event);
        QTemporaryDir dir;
        auto config = started(dir.path());
        // Two spies show that each listener gets the event, and gets it once.
        QSignalSpy first(config.get(), &ConfigService::settingsUpdate);
        QSignalSpy second(config.get(), &ConfigService::settingsUpdate);
        QString seenValue;
        // Runs inside the setter, because sender and receiver share a thread, so it captures what
        // a listener would read at that moment.
        connect(config.get(), &ConfigService::settingsUpdate, this, [&] {
            seenValue =
                event == QLatin1String("ui") ? config->LangUi() : QVariant(config->IsDevmodeOn()).toString();
        });
        if (event == QLatin1String("ui"))
            config->setLangUi(QStringLiteral("en_US"));
        else
            config->setIsDevmodeOn(true);
        for (QSignalSpy *spy : {&first, &second}) {
            QCOMPARE(spy->count(), 1);
            QCOMPARE(spy->at(0).at(0).toString(), event);
        }
        // The store already holds the new value when listeners hear the event.
        QCOMPARE(seenValue, event == QLatin1String("ui") ? QStringLiteral("en_US") : QStringLiteral("true"));
        // Setters that do not announce stay quiet.
        config->setVersion(3);
        config->setIsMusicOn(false);
        config->setVoiceEn({QStringLiteral("x"), QStringLiteral("en-GB")});
        QCOMPARE(first.count(), 1);
    }

    void valuesSurviveASecondInstance() {
        QTemporaryDir dir;
        QString userId;
        {
            auto config = started(dir.path());
            userId = config->UserID();
            config->setVersion(12);
            config->setLangUi(QStringLiteral("en_US"));
            config->setIsFirstRun(false);
            config->setMusicVolume(0.7);
            config->setVoiceNat({QStringLiteral("Russian"), QStringLiteral("ru")});
            config->setAutoScrollDelaySec(4);
            config->setIsAutoShuffle(true);
            // Lets the event loop run until the writes are done; otherwise the second instance
            // could open a file that lacks the last values.
            QTRY_VERIFY(!config->store()->hasPendingWrites());
        }
        auto again = started(dir.path());
        // No setter wrote the id: the one made on first start must have been stored by the service
        // itself.
        QCOMPARE(again->UserID(), userId);
        QCOMPARE(again->Version(), 12);
        QCOMPARE(again->LangUi(), QStringLiteral("en_US"));
        QCOMPARE(again->IsFirstRun(), false);
        QCOMPARE(again->MusicVolume(), 0.7);
        QCOMPARE(again->VoiceNat(), (TtsVoice{QStringLiteral("Russian"), QStringLiteral("ru")}));
        QCOMPARE(again->AutoScrollDelay(), 4000);
        QCOMPARE(again->IsAutoShuffle(), true);
        // Types survive the file: an integer stays an integer, a real a real.
        const auto stored = nlohmann::json::parse(readFile(storeFile(dir)).toStdString());
        QVERIFY(stored["vers"].is_number_integer());
        QVERIFY(stored["music_vol"].is_number_float());
        QVERIFY(stored["isfirst"].is_boolean());
    }

    void wrongTypedKeysReadAsDefaults() {
        QTemporaryDir dir;
        // The file is valid JSON, so each key falls back by itself. Nothing is converted: the text
        // "12" does not become version 12, the integer 1 is not accepted as a volume, nor true as
        // a count. "voice_en" does have the right type, but its text cannot be read as a voice.
        writeFile(storeFile(dir),
                  QByteArray("{\"vers\": \"12\", \"isfirst\": 0, \"music_vol\": 1, \"langui\": 5, "
                             "\"voice_en\": \"{not a voice\", \"voice_nat\": 7, \"autoscrms\": 2.5, "
                             "\"auto_ft\": true, \"isdev\": \"true\", \"user_id\": 42}"));
        auto config = started(dir.path());
        QCOMPARE(config->Version(), 0);
        QCOMPARE(config->IsFirstRun(), true);
        QCOMPARE(config->MusicVolume(), 0.5);
        QCOMPARE(config->LangUi(), QStringLiteral("ru_RU"));
        QCOMPARE(config->VoiceEn(), (TtsVoice{QString(), QStringLiteral("en-US")}));
        QCOMPARE(config->VoiceNat(), (TtsVoice{QString(), QStringLiteral("ru-RU")}));
        QCOMPARE(config->AutoScrollDelay(), 3000);
        QCOMPARE(config->AutoFirstTime(), 2);
        QCOMPARE(config->IsDevmodeOn(), false);
        QVERIFY(config->UserID() != QStringLiteral("42")); // a text id was missing, so one was made
        // 32 hexadecimal digits and 4 hyphens.
        QCOMPARE(config->UserID().size(), 36);
    }

    void corruptFileIsKeptAsideAndReplaced_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("truncated") << QByteArray("{\"vers\": 12, \"langui\": \"en_");
        // Well-formed JSON, but settings need an object at the top, so it is treated as corrupt
        // too.
        QTest::newRow("not an object") << QByteArray("[1, 2, 3]");
        QTest::newRow("empty") << QByteArray();
        // The length is explicit because the first byte is zero and would otherwise end the
        // string. The 12 bytes include the literal's closing zero.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe garbage", 12);
    }
    void corruptFileIsKeptAsideAndReplaced() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        writeFile(storeFile(dir), content);
        // Must come before the service starts. It also makes the message compulsory: the test
        // fails if no matching one is logged.
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression(QStringLiteral("KeyValueStore: .* using defaults")));
        auto config = started(dir.path());
        QCOMPARE(config->Version(), 0);
        QCOMPARE(config->LangUi(), QStringLiteral("ru_RU"));

        const QString aside = config->store()->movedAsidePath();
        QVERIFY(!aside.isEmpty());
        QCOMPARE(readFile(aside), content); // the broken file is kept as it was

        config->setVersion(9);
        QTRY_VERIFY(!config->store()->hasPendingWrites());
        // With exceptions turned off, bad JSON gives a discarded value, which is_object() then
        // rejects as an ordinary test failure.
        const auto parsed = nlohmann::json::parse(readFile(storeFile(dir)).toStdString(), nullptr, false);
        QVERIFY(parsed.is_object());
        QCOMPARE(parsed["vers"].get<int>(), 9);
        // Checked again because the write of version 9 must go to the store file and leave the
        // kept copy alone.
        QCOMPARE(readFile(aside), content);
    }

    void replacingTheInstanceFallsBackToDefaults() {
        QTemporaryDir dir;
        {
            // The inner scope destroys the service while the test still runs, so what follows sees
            // I() after its instance has gone.
            auto config = started(dir.path());
            config->setVersion(4);
            QCOMPARE(ConfigService::I()->Version(), 4);
        }
        // The installed instance is gone: I() answers from a store-less default instance.
        QCOMPARE(ConfigService::I()->Version(), 0);
        QVERIFY(!ConfigService::I()->hasStore());
    }
};

QTEST_GUILESS_MAIN(TestConfigService)
#include "tst_config_service.moc"
