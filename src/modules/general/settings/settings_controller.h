#pragma once

#include "core/base/screen_controller.h"
#include "core/models/tts_voice.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

class QQuickWindow;

// The settings screen. It keeps no settings of its own: every value is read from ConfigService
// (and the speech service and the window) at each redraw, and every control writes straight into
// ConfigService, then redraws.
class SettingsController : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its binding")

    Q_PROPERTY(QString langUi READ langUi NOTIFY updated)
    Q_PROPERTY(QString voiceEnText READ voiceEnText NOTIFY updated)
    Q_PROPERTY(QString voiceNatText READ voiceNatText NOTIFY updated)
    Q_PROPERTY(bool isMusicOn READ isMusicOn NOTIFY updated)
    Q_PROPERTY(bool isWeakFirst READ isWeakFirst NOTIFY updated)
    Q_PROPERTY(double musicVolume READ musicVolume NOTIFY updated)
    Q_PROPERTY(QString musicVolumeText READ musicVolumeText NOTIFY updated)
    Q_PROPERTY(double autoScrollDelaySec READ autoScrollDelaySec NOTIFY updated)
    Q_PROPERTY(QString autoScrollDelayText READ autoScrollDelayText NOTIFY updated)
    Q_PROPERTY(bool isDevmodeOn READ isDevmodeOn NOTIFY updated)
    Q_PROPERTY(QString appInfoText READ appInfoText NOTIFY updated)
    Q_PROPERTY(QString versionInfoText READ versionInfoText NOTIFY updated)
    Q_PROPERTY(QString storeInfoText READ storeInfoText NOTIFY updated)
    // The information tab's nine lines.
    Q_PROPERTY(QStringList screenInfo READ screenInfo NOTIFY updated)
    // The voice chooser's rows while it is open: {name, locale, flag, accessibleName}.
    Q_PROPERTY(QVariantList voiceRows READ voiceRows NOTIFY updated)
    // The row of the voice in use, or -1 when it is not in the list.
    Q_PROPERTY(int chosenVoiceRow READ chosenVoiceRow NOTIFY updated)

public:
    explicit SettingsController(QObject *parent = nullptr);

    void onReady() override;

    [[nodiscard]] QString langUi() const;
    [[nodiscard]] QString voiceEnText() const;
    [[nodiscard]] QString voiceNatText() const;
    [[nodiscard]] bool isMusicOn() const;
    [[nodiscard]] double musicVolume() const;
    [[nodiscard]] QString musicVolumeText() const;
    [[nodiscard]] double autoScrollDelaySec() const;
    [[nodiscard]] QString autoScrollDelayText() const;
    [[nodiscard]] bool isDevmodeOn() const;
    [[nodiscard]] QString appInfoText() const;
    [[nodiscard]] QString versionInfoText() const;
    [[nodiscard]] QString storeInfoText() const;
    [[nodiscard]] QStringList screenInfo() const;
    [[nodiscard]] QVariantList voiceRows() const;
    [[nodiscard]] int chosenVoiceRow() const;
    [[nodiscard]] const QList<TtsVoice> &voices() const { return m_voices; }

    Q_INVOKABLE void ChooseUiLang();
    Q_INVOKABLE void ChooseVoiceEn();
    Q_INVOKABLE void ChooseVoiceNat();
    Q_INVOKABLE void SetMusic(bool on);
    Q_INVOKABLE void SetWeakFirst(bool on);
    [[nodiscard]] bool isWeakFirst() const;
    Q_INVOKABLE void SetMusicVolume(double volume);
    // A position of the pause slider; whole seconds are kept.
    Q_INVOKABLE void SetAutoScrollDelay(double position);
    // Keyboard steps of the pause slider: whole seconds up or down, from 1 to 10.
    Q_INVOKABLE void StepAutoScrollDelay(int steps);
    Q_INVOKABLE void SetDevmode(bool on);
    Q_INVOKABLE void OpenForceDownload();
    // The voice chooser's play button: a sample sentence in the row's voice, not awaited.
    Q_INVOKABLE void PlayVoice(int row);

    // The shortest decimal text that reads back as the same number, with ".0" after whole numbers.
    [[nodiscard]] static QString formatReal(double value);
    // "<name> (<locale>)"; a voice without a name gives " (<locale>)".
    [[nodiscard]] static QString voiceText(const TtsVoice &voice);

    static inline const QString VoiceSheetView =
        QStringLiteral("modules/general/settings/widgets/BsChooseVoice.qml");

private:
    QCoro::Task<> chooseVoice(bool isEn);
    QCoro::Task<> openLanguageDialog();
    [[nodiscard]] QQuickWindow *window() const;

    // The voices of the open chooser and which voice it sets.
    QList<TtsVoice> m_voices;
    bool m_voicesIsEn = true;
    QPointer<QQuickWindow> m_window;
};

using SettingsBinding = ControllerBinding<SettingsController>;
