/*
 * Fills the global service registry with settings, speech and a repository on temporary folders,
 * and empties it again on destruction, so only one instance may live at a time. The constructor
 * waits for each asynchronous step, so the raw pointers are ready for use once it returns.
 */
#include "activity_env.h"

#include "config_service.h"
#include "fake_speech_engine.h"
#include "navigator.h"
#include "service_registry.h"
#include "tts_service.h"
#include "wordlane_levels_repo.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

ActivityEnv::ActivityEnv() {
    auto &registry = ServiceRegistry::global();
    registry.clear();

    config = registry.put(std::make_unique<ConfigService>(m_settings.path()));
    QCoro::waitFor(config->init());

    auto fake = std::make_unique<FakeSpeechEngine>();
    // Taken before the move below hands the engine to the speech service.
    engine = fake.get();
    tts = registry.put(std::make_unique<TtsService>(std::move(fake)));
    QCoro::waitFor(tts->init());
    engine->takeCalls();

    // Port 9 (discard) on loopback: nothing listens, so every server read fails at once.
    repo = registry.put(std::make_unique<WordlaneLevelsRepo>(QStringLiteral("http://127.0.0.1:9")));
    const QString dir = m_content.path();
    repo->setSupportDirResolver([dir] { return dir; });
    QCoro::waitFor(repo->getAppInfo()); // resolves the local content directory
}

ActivityEnv::~ActivityEnv() {
    // Screens go first, while services they may use still exist.
    Navigator::instance()->reset();
    ConfigService::setI(nullptr);
    TtsService::setI(nullptr);
    ServiceRegistry::global().clear();
}

void ActivityEnv::writeDocument(const QString &kind, const QString &name, const QByteArray &json) {
    // Opening a file creates no folders, so this one must exist first.
    QDir().mkpath(m_content.path() + "/" + kind);
    QFile file(m_content.path() + "/" + kind + "/" + name + ".json");
    if (file.open(QIODevice::WriteOnly))
        file.write(json);
}

QByteArray ActivityEnv::dictionary(const QString &title, const QStringList &words) {
    QJsonArray items;
    int id = 1;
    for (const QString &word : words) {
        const QStringList parts = word.split('|');
        // For "run|x" as first word: id 1, name "run", transcription "t-run", translation "x".
        // Plain "run" gets no translates key.
        QJsonObject item{{"id", id++}, {"name", parts[0]}, {"transcription", "t-" + parts[0]}};
        if (parts.size() > 1)
            item["translates"] = QJsonArray{QJsonObject{{"lang", "ru-RU"}, {"name", parts[1]}}};
        items.append(item);
    }
    return QJsonDocument(QJsonObject{{"name", title}, {"items", items}}).toJson();
}
