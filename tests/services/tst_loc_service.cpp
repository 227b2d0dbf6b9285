/*
 * Checks which language the interface texts come out in, that every text property is filled in
 * both languages, and that a language change reaches QML bindings. Tests start a settings service
 * with startConfig() and steer the language through setLangUi() or the system locale override.
 * LocService is never handed a settings object: it follows whichever ConfigService is installed,
 * so its texts and its languageChanged signal react to m_config. That shared state is why
 * cleanup() removes the service, the instance and the override after each test and data row.
 */
#include "core/platform/locale_name.h"
#include "core/services/config_service.h"
#include "core/services/loc_service.h"

#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <QCoro/QCoroTask>

class TestLocService : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        m_config.reset();
        ConfigService::setI(nullptr);
        overrideSystemLocaleName(std::nullopt);
    }

    // A stored language wins over the system locale, even when it is empty or unknown: "RU" on a
    // ru_RU system gives English, because the match is case-sensitive. Only with nothing stored
    // does the system locale decide, and then both ru_RU and ru-RU count as Russian.
    void languageRule_data() {
        QTest::addColumn<QString>("systemLocale");
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<bool>("russian");
        QTest::newRow("stored ru_RU") << "en_US" << std::optional<QString>("ru_RU") << true;
        QTest::newRow("stored en_US") << "ru_RU" << std::optional<QString>("en_US") << false;
        QTest::newRow("stored ru") << "en_US" << std::optional<QString>("ru") << true;
        QTest::newRow("stored RU") << "ru_RU" << std::optional<QString>("RU") << false;
        QTest::newRow("stored empty") << "ru_RU" << std::optional<QString>("") << false;
        QTest::newRow("system ru_RU") << "ru_RU" << std::optional<QString>() << true;
        QTest::newRow("system ru-RU") << "ru-RU" << std::optional<QString>() << true;
        QTest::newRow("system uk_UA") << "uk_UA" << std::optional<QString>() << false;
        QTest::newRow("system be_BY") << "be_BY" << std::optional<QString>() << false;
        QTest::newRow("system en_GB") << "en_GB" << std::optional<QString>() << false;
    }
    void languageRule() {
        QFETCH(QString, systemLocale);
        QFETCH(std::optional<QString>, stored);
        QFETCH(bool, russian);
        // Set before startConfig(), so that the service already initialises under this locale.
        overrideSystemLocaleName(systemLocale);
        startConfig();
        if (stored)
            m_config->setLangUi(*stored);
        // A second object beside the shared one: both must give the same texts.
        LocService registered;
        for (LocService *loc : {LocService::I(), &registered}) {
            QCOMPARE(loc->Com_Download(),
                     russian ? QString::fromUtf8("Скачать") : QStringLiteral("Download"));
            QCOMPARE(loc->Main_DictAuto(),
                     russian ? QString::fromUtf8("Режим авто") : QStringLiteral("Auto mode"));
            QCOMPARE(loc->Update_ContentVersionF("12"), russian ? QString::fromUtf8("версия контента: 12")
                                                                : QStringLiteral("content version: 12"));
        }
    }

    void everyKeyHasBothTextsAndFollowsTheLanguage() {
        startConfig();
        const QMetaObject *meta = &LocService::staticMetaObject;
        int keys = 0;
        // Starting at propertyOffset() skips the properties inherited from QObject. Walking the
        // meta-object means a newly added text is checked without touching this loop.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            m_config->setLangUi("ru_RU");
            const QString ru = p.read(LocService::I()).toString();
            m_config->setLangUi("en_US");
            const QString en = p.read(LocService::I()).toString();
            QVERIFY2(!ru.isEmpty() && !en.isEmpty(), p.name());
            // A QML binding is re-evaluated only when the property has a notify signal; without
            // one the view would keep the old language.
            QVERIFY2(p.hasNotifySignal(), p.name());
            // A control's name, and the practice screen's and the own lists' texts, must not stay
            // English in the Russian interface; the other keys are counted.
            const QByteArray name(p.name());
            if (name.startsWith("Acc_") || name.startsWith("Voice_") || name.startsWith("MyWords_"))
                QVERIFY2(ru != en, p.name());
            else
                ++keys;
        }
        // Counts only keys outside the three prefixes above, so adding or removing such a key
        // means changing this number.
        QCOMPARE(keys, 71);
        // The loop's last pass left the language at en_US, so these checks expect English.
        QCOMPARE(LocService::I()->Update_ContentVersionF(""), "content version: ");
        QVERIFY(LocService::I()->About_Created().startsWith("Created by "));
        QCOMPARE(LocService::I()->Com_NotSupportFeature(),
                 "Sorry, this feature is not supported at the moment on this platform. We have plans to "
                 "support it in upcoming updates.");
        m_config->setLangUi("ru_RU");
        QCOMPARE(LocService::I()->Update_ContentVersionF(""), QString::fromUtf8("версия контента: "));
        QCOMPARE(LocService::I()->Com_RememberChoose(), QString::fromUtf8("Запомнить мой выбор"));
    }

    void aLanguageChangeReachesBoundViews() {
        overrideSystemLocaleName("en_US");
        startConfig();
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nimport Wordlane\nItem { property string text: LocService.Com_Download }",
            QUrl("qrc:/probe.qml"));
        std::unique_ptr<QObject> item(component.create());
        // create() returns null when the QML does not load; the error string then says why.
        QVERIFY2(item, qPrintable(component.errorString()));
        QCOMPARE(item->property("text").toString(), "Download");

        QSignalSpy changed(LocService::I(), &LocService::languageChanged);
        m_config->setLangUi("ru_RU");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(item->property("text").toString(), QString::fromUtf8("Скачать"));
        m_config->setIsDevmodeOn(true); // not a language change
        QCOMPARE(changed.count(), 1);

        // A newly installed settings instance is followed too.
        QTemporaryDir other;
        auto second = std::make_unique<ConfigService>(other.path());
        QCoro::waitFor(second->init());
        // Installing the second service is one more change. Its store is new, so the language
        // comes from the en_US system locale and the text goes back to English, although m_config
        // still holds ru_RU.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(item->property("text").toString(), "Download");
        second->setLangUi("ru_RU");
        QCOMPARE(item->property("text").toString(), QString::fromUtf8("Скачать"));
    }

private:
    // Replaces the folder before the service, so the previous m_config must already be gone;
    // cleanup() sees to that between tests.
    void startConfig() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_config = std::make_unique<ConfigService>(m_dir->path());
        QCoro::waitFor(m_config->init());
    }
    // Declared before m_config, so the service is destroyed before its folder is removed.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ConfigService> m_config;
};

// Needs a GUI application object, because a test creates a Qt Quick Item.
QTEST_MAIN(TestLocService)
#include "tst_loc_service.moc"
