#pragma once

#include <QString>
#include <QTemporaryDir>

class ConfigService;
class FakeSpeechEngine;
class TtsService;
class WordlaneLevelsRepo;

// The services an activity screen needs, all in-process: settings in a temporary directory, speech
// through the recording fake engine, and a repository whose local content directory is a temporary
// folder (documents written with writeDocument) and whose server is an address nobody answers.
class ActivityEnv {
public:
    ActivityEnv();
    ~ActivityEnv();

    // Writes <kind>/<name>.json into the local content directory.
    void writeDocument(const QString &kind, const QString &name, const QByteArray &json);
    // A dictionary document with the given words; each word is "name" or "name|ru translation".
    static QByteArray dictionary(const QString &title, const QStringList &words);

    [[nodiscard]] QString contentDir() const { return m_content.path(); }

    ConfigService *config = nullptr;
    TtsService *tts = nullptr;
    FakeSpeechEngine *engine = nullptr;
    WordlaneLevelsRepo *repo = nullptr;

private:
    QTemporaryDir m_settings;
    QTemporaryDir m_content;
};
