#pragma once

#include "core/models/tts_voice.h"
#include "core/platform/package_info.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class KeyValueStore;

// The learner's settings, each a typed property over one key of the persistent store, with its
// default while nothing (or a value of another type) is stored. Setting the interface language or
// the developer mode also announces "ui" or "isdev" on settingsUpdate, once per set.
class ConfigService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Reached through Services.config")

    Q_PROPERTY(int Version READ Version WRITE setVersion NOTIFY changed)
    Q_PROPERTY(QString LangUi READ LangUi WRITE setLangUi NOTIFY changed)
    Q_PROPERTY(bool IsFirstRun READ IsFirstRun WRITE setIsFirstRun NOTIFY changed)
    Q_PROPERTY(bool IsDevmodeOn READ IsDevmodeOn WRITE setIsDevmodeOn NOTIFY changed)
    Q_PROPERTY(bool IsMusicOn READ IsMusicOn WRITE setIsMusicOn NOTIFY changed)
    // The quizzes ask the words the learner is most likely to have forgotten first (off: uniformly).
    Q_PROPERTY(bool IsWeakFirst READ IsWeakFirst WRITE setIsWeakFirst NOTIFY changed)
    Q_PROPERTY(double MusicVolume READ MusicVolume WRITE setMusicVolume NOTIFY changed)
    Q_PROPERTY(TtsVoice VoiceEn READ VoiceEn WRITE setVoiceEn NOTIFY changed)
    Q_PROPERTY(TtsVoice VoiceNat READ VoiceNat WRITE setVoiceNat NOTIFY changed)
    Q_PROPERTY(int AutoScrollDelay READ AutoScrollDelay WRITE setAutoScrollDelay NOTIFY changed)
    Q_PROPERTY(int AutoFirstTime READ AutoFirstTime WRITE setAutoFirstTime NOTIFY changed)
    Q_PROPERTY(int AutoSecondtTime READ AutoSecondtTime WRITE setAutoSecondtTime NOTIFY changed)
    Q_PROPERTY(int AutoThirdTime READ AutoThirdTime WRITE setAutoThirdTime NOTIFY changed)
    Q_PROPERTY(bool IsAutoShuffle READ IsAutoShuffle WRITE setIsAutoShuffle NOTIFY changed)
    Q_PROPERTY(bool IsAutoRemeber READ IsAutoRemeber WRITE setIsAutoRemeber NOTIFY changed)
    Q_PROPERTY(QString UserID READ UserID WRITE setUserID NOTIFY changed)
    Q_PROPERTY(double AutoScrollDelaySec READ AutoScrollDelaySec WRITE setAutoScrollDelaySec NOTIFY changed)
    // appName, packageName, version, buildNumber, installerStore (null); empty before init.
    Q_PROPERTY(QVariantMap packageInfoMap READ packageInfoMap NOTIFY changed)

public:
    // The store lives in storeDirectory; an empty text means the application-support directory.
    explicit ConfigService(QString storeDirectory = {}, QObject *parent = nullptr);
    ~ConfigService() override;

    // The instance everything reads settings from: the one whose init completed last (or that
    // setI installed), otherwise a default instance without a store, whose getters give defaults.
    [[nodiscard]] static ConfigService *I();
    // Installs an instance as I(); null returns to the default instance.
    static void setI(ConfigService *instance);

    // Opens the store, reads the package information, makes sure an installation id exists and
    // installs this instance as I().
    QCoro::Task<> init();

    [[nodiscard]] std::optional<PackageInfo> packageInfo() const { return m_packageInfo; }
    [[nodiscard]] QVariantMap packageInfoMap() const;
    [[nodiscard]] bool hasStore() const { return m_store != nullptr; }
    [[nodiscard]] KeyValueStore *store() const { return m_store.get(); }

    [[nodiscard]] int Version() const;
    void setVersion(int value);
    [[nodiscard]] QString LangUi() const;
    void setLangUi(const QString &value);
    [[nodiscard]] bool IsFirstRun() const;
    void setIsFirstRun(bool value);
    [[nodiscard]] bool IsDevmodeOn() const;
    void setIsDevmodeOn(bool value);
    [[nodiscard]] bool IsWeakFirst() const;
    void setIsWeakFirst(bool value);
    [[nodiscard]] bool IsMusicOn() const;
    void setIsMusicOn(bool value);
    [[nodiscard]] double MusicVolume() const;
    void setMusicVolume(double value);
    [[nodiscard]] TtsVoice VoiceEn() const;
    void setVoiceEn(const TtsVoice &value);
    [[nodiscard]] TtsVoice VoiceNat() const;
    void setVoiceNat(const TtsVoice &value);
    [[nodiscard]] int AutoScrollDelay() const;
    void setAutoScrollDelay(int milliseconds);
    [[nodiscard]] int AutoFirstTime() const;
    void setAutoFirstTime(int value);
    [[nodiscard]] int AutoSecondtTime() const;
    void setAutoSecondtTime(int value);
    [[nodiscard]] int AutoThirdTime() const;
    void setAutoThirdTime(int value);
    [[nodiscard]] bool IsAutoShuffle() const;
    void setIsAutoShuffle(bool value);
    [[nodiscard]] bool IsAutoRemeber() const;
    void setIsAutoRemeber(bool value);
    [[nodiscard]] QString UserID() const;
    void setUserID(const QString &value);

    // The pause of the auto-play cards in whole seconds. Reading a stored pause below one second
    // first stores 0; writing keeps the whole seconds only.
    [[nodiscard]] double AutoScrollDelaySec() const;
    void setAutoScrollDelaySec(double seconds);

signals:
    void settingsUpdate(const QString &event);
    void changed();

private:
    [[nodiscard]] int readInt(const char *key, int fallback) const;
    [[nodiscard]] bool readBool(const char *key, bool fallback) const;
    void writeInt(const char *key, int value);
    void writeBool(const char *key, bool value);
    [[nodiscard]] TtsVoice readVoice(const char *key, const char *defaultLocale) const;

    QString m_storeDirectory;
    std::shared_ptr<KeyValueStore> m_store;
    std::optional<PackageInfo> m_packageInfo;
};

// Tells listeners that ConfigService::I() now answers from another instance.
class ConfigServiceEvents : public QObject {
    Q_OBJECT
public:
    static ConfigServiceEvents *global();
signals:
    void instanceChanged();
};
