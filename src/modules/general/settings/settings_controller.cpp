/*
 * Feeds the settings screen: values are read from ConfigService on request rather than kept here,
 * and the setters write there and then call update(). The state held here is the window and, while
 * a voice is being chosen, the list m_voices with its flag m_voicesIsEn. chooseVoice fills that
 * pair before it opens the sheet; voiceRows and PlayVoice work on it by row number, and the row
 * the sheet returns is looked up in the same list.
 */
#include "modules/general/settings/settings_controller.h"

#include "core/ext/string_extensions.h"
#include "core/navigation/navigator.h"
#include "core/services/config_service.h"
#include "core/services/loc_service.h"
#include "core/services/tts_service.h"
#include "data/providers/flag_provider.h"
#include "shared/language/language_choice.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cmath>

SettingsController::SettingsController(QObject *parent) : ScreenController(parent) {}

void SettingsController::onReady() {
    ScreenController::onReady();
    // Language and developer-mode changes redraw this screen shortly after they are announced.
    connect(ConfigService::I(), &ConfigService::settingsUpdate, this,
            [this] { QTimer::singleShot(100, this, [this] { update(); }); });
    // The information tab follows the window's size.
    if (QQuickWindow *win = window()) {
        // Stored before the update() below, so that later window() calls use this window, the one
        // whose size changes are followed, instead of searching again.
        m_window = win;
        connect(win, &QWindow::widthChanged, this, &ScreenController::update);
        connect(win, &QWindow::heightChanged, this, &ScreenController::update);
        update();
    }
}

QQuickWindow *SettingsController::window() const {
    if (m_window)
        return m_window;
    // Until a window is stored, the first visible Quick window wins. A hidden one serves only when
    // none is visible, and null comes back when there is none at all, so callers must test the
    // result.
    QQuickWindow *fallback = nullptr;
    for (QWindow *w : QGuiApplication::topLevelWindows()) {
        if (auto *quick = qobject_cast<QQuickWindow *>(w)) {
            if (quick->isVisible())
                return quick;
            if (!fallback)
                fallback = quick;
        }
    }
    return fallback;
}

QString SettingsController::langUi() const {
    // The language by its own name, as language lists write it: never a code.
    return LocService::isRussian(ConfigService::I()->LangUi()) ? QStringLiteral("Русский") : QStringLiteral("English");
}

QString SettingsController::voiceText(const TtsVoice &voice) {
    // A voice without a name is read by its language alone, not as an empty name.
    if (voice.name.trimmed().isEmpty())
        return voice.locale;
    // A voice named Anna with the locale en-US reads "Anna (en-US)".
    return voice.name + QStringLiteral(" (") + voice.locale + QLatin1Char(')');
}

QString SettingsController::voiceEnText() const {
    return voiceText(ConfigService::I()->VoiceEn());
}
QString SettingsController::voiceNatText() const {
    return voiceText(ConfigService::I()->VoiceNat());
}
bool SettingsController::isMusicOn() const {
    return ConfigService::I()->IsMusicOn();
}
double SettingsController::musicVolume() const {
    return ConfigService::I()->MusicVolume();
}
QString SettingsController::musicVolumeText() const {
    return formatReal(musicVolume());
}
double SettingsController::autoScrollDelaySec() const {
    return ConfigService::I()->AutoScrollDelaySec();
}
QString SettingsController::autoScrollDelayText() const {
    return QString::number(autoScrollDelaySec(), 'f', 0);
}
bool SettingsController::isDevmodeOn() const {
    return ConfigService::I()->IsDevmodeOn();
}

namespace {
// Spells a missing value out as "null", so the information lines keep their shape when package
// data is not there.
QString orNull(const std::optional<QString> &text) {
    return text ? *text : QStringLiteral("null");
}
} // namespace

QString SettingsController::appInfoText() const {
    const auto info = ConfigService::I()->packageInfo();
    return LocService::I()->Config_AppInfoF(orNull(info ? std::optional(info->appName) : std::nullopt),
                                            orNull(info ? std::optional(info->packageName) : std::nullopt));
}

QString SettingsController::versionInfoText() const {
    const auto info = ConfigService::I()->packageInfo();
    return LocService::I()->Config_VersionInfoF(orNull(info ? std::optional(info->version) : std::nullopt),
                                                orNull(info ? std::optional(info->buildNumber) : std::nullopt));
}

QString SettingsController::storeInfoText() const {
    const auto info = ConfigService::I()->packageInfo();
    // installerStore is already optional and goes in as it is, unlike the name and version fields
    // above, which have to be wrapped first.
    return LocService::I()->Config_StoreInfoF(orNull(info ? info->installerStore : std::nullopt));
}

// Keeps a decimal on whole values, so 1 gives "1.0" while 0.3 stays "0.3". NaN and the infinities
// are dealt with first because they need fixed words, not digits.
QString SettingsController::formatReal(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Whole values below 1e21 are written out in full. Everything else takes the shortest form
    // that reads back as the same number, which may use an exponent.
    if (value == std::trunc(value) && std::abs(value) < 1e21)
        return QString::number(value, 'f', 0) + QStringLiteral(".0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QStringList SettingsController::screenInfo() const {
    QQuickWindow *win = window();
    // Qt gives window sizes in logical pixels, so the physical size is that times the ratio: 800
    // wide at 1.5 gives 1200.0 physical and 800.0 logical. Without a window the ratio is 1, which
    // keeps the divisions below valid, and the sizes are 0.0.
    const double r = win ? win->devicePixelRatio() : 1.0;
    const double pw = win ? win->width() * r : 0.0;
    const double ph = win ? win->height() * r : 0.0;
    // A desktop window has no system insets.
    const double left = 0, right = 0, top = 0, bottom = 0;
    const QString langNat = TtsService::I() ? TtsService::I()->langNat() : QStringLiteral("ru-RU");
    return {
        QStringLiteral("physicalHeight: ") + formatReal(ph),
        QStringLiteral("physicalWidth: ") + formatReal(pw),
        QStringLiteral("DPI: ") + formatReal(r),
        QStringLiteral("logicalHeight: ") + formatReal(ph / r),
        QStringLiteral("logicalWidth: ") + formatReal(pw / r),
        QStringLiteral("safeHeight: ") + formatReal(ph / r - top / r - bottom / r),
        QStringLiteral("safeWidth : ") + formatReal(pw / r - left / r - right / r),
        QStringLiteral("Nat locale : ") + langNat,
        QStringLiteral("Nat locale (Fx) : ru-RU"),
    };
}

QVariantList SettingsController::voiceRows() const {
    QVariantList rows;
    // Looked up once for all rows. When the configured voice is not in the list this is -1, which
    // equals no index, so no row is marked.
    const int chosen = chosenVoiceRow();
    for (qsizetype i = 0; i < m_voices.size(); ++i) {
        const TtsVoice &voice = m_voices[i];
        rows << QVariantMap{{"name", voice.name},
                            {"locale", voice.locale},
                            {"flag", getFlag(StringCasingExtension::getCountryIso2(voice.locale))},
                            {"accessibleName", voiceText(voice)},
                            {"isChosen", i == chosen}};
    }
    return rows;
}

int SettingsController::chosenVoiceRow() const {
    const ConfigService *config = ConfigService::I();
    if (!config)
        return -1;
    // m_voicesIsEn tells which of the two configured voices the list belongs to. Name and locale
    // must both match, since voices of different locales may share a name; the first match wins,
    // so at most one row is marked.
    const TtsVoice current = m_voicesIsEn ? config->VoiceEn() : config->VoiceNat();
    for (qsizetype i = 0; i < m_voices.size(); ++i) {
        if (m_voices[i].name == current.name && m_voices[i].locale == current.locale)
            return static_cast<int>(i);
    }
    return -1;
}

void SettingsController::ChooseUiLang() {
    LanguageChoice::showLanguageDialog(LanguageChoice::Form::Settings);
}

void SettingsController::ChooseVoiceEn() {
    chooseVoice(true);
}
void SettingsController::ChooseVoiceNat() {
    chooseVoice(false);
}

// Runs in two waits, first for the voices and then for the sheet's answer. The screen may close
// during either, so members are touched only after the test that follows each wait.
QCoro::Task<> SettingsController::chooseVoice(bool isEn) {
    QPointer<SettingsController> self(this);
    TtsService *tts = TtsService::I();
    QCoro::Task<QList<TtsVoice>> pending = isEn ? tts->GetVoicesEn() : tts->GetVoicesNat();
    QList<TtsVoice> voices = co_await std::move(pending);
    if (!self || isClosed())
        co_return;
    // List and flag are set together and before the sheet opens, because its rows, the chosen mark
    // and the voice preview all read them.
    m_voices = std::move(voices);
    m_voicesIsEn = isEn;
    update();
    const QVariantMap properties{
        {"controller", QVariant::fromValue(static_cast<QObject *>(this))},
        {"title", isEn ? LocService::I()->Config_ChooseEng() : LocService::I()->Config_ChooseNat()},
    };
    auto showing = Navigator::instance()->showPopup(moduleFileUrl(VoiceSheetView), properties,
                                                    Navigator::PopupKind::BottomSheet);
    const QVariant chosen = co_await std::move(showing);
    if (!self || isClosed())
        co_return;
    bool ok = false;
    const int row = chosen.toInt(&ok);
    // Empties m_voices now that the sheet is done, but keeps the list locally, since the returned
    // row is an index into exactly this list.
    const QList<TtsVoice> shown = std::exchange(m_voices, {});
    // A sheet closed without a choice gives no usable number and ends here with the configured
    // voice unchanged, as does a row outside the list.
    if (!chosen.isValid() || chosen.isNull() || !ok || row < 0 || row >= shown.size()) {
        update();
        co_return;
    }
    if (isEn)
        ConfigService::I()->setVoiceEn(shown[row]);
    else
        ConfigService::I()->setVoiceNat(shown[row]);
    Navigator::instance()->forceAppUpdate();
}

void SettingsController::PlayVoice(int row) {
    // m_voices is empty before a list has been loaded and after the sheet has answered, so at
    // those times every row is turned away here.
    if (row < 0 || row >= m_voices.size())
        return;
    TtsService *tts = TtsService::I();
    if (m_voicesIsEn)
        tts->playEnCustom(m_voices[row]);
    else
        tts->playNatCustom(m_voices[row]);
}

bool SettingsController::isWeakFirst() const {
    return ConfigService::I()->IsWeakFirst();
}

void SettingsController::SetWeakFirst(bool on) {
    ConfigService::I()->setIsWeakFirst(on);
    update();
}

void SettingsController::SetMusic(bool on) {
    ConfigService::I()->setIsMusicOn(on);
    update();
}

// For example, 0.30000000000000004 times ten rounds to 3, and 3 divided by ten is stored as 0.3.
void SettingsController::SetMusicVolume(double volume) {
    // The slider moves in tenths; keep the stored value on that grid (0.3, not 0.30000000000000004).
    ConfigService::I()->setMusicVolume(std::round(volume * 10.0) / 10.0);
    update();
}

// A position meant as 10 may arrive as 9.999999999999998; the small addition lifts it just past
// 10, so cutting it to whole seconds gives 10 and not 9.
void SettingsController::SetAutoScrollDelay(double position) {
    // Slider positions are 1 + n * 0.9; a hair of rounding must not drop a whole second.
    ConfigService::I()->setAutoScrollDelaySec(position + 1e-9);
    update();
}

void SettingsController::StepAutoScrollDelay(int steps) {
    // Drops any fraction before stepping, so the result is a whole second, and holds it between 1
    // and 10: a step up from 10 stays at 10, a step down from 1 stays at 1. Negative steps count
    // down.
    const double seconds = std::clamp(std::floor(autoScrollDelaySec()) + steps, 1.0, 10.0);
    ConfigService::I()->setAutoScrollDelaySec(seconds);
    update();
}

void SettingsController::SetDevmode(bool on) {
    ConfigService::I()->setIsDevmodeOn(on);
    update();
}

void SettingsController::OpenForceDownload() {
    Navigator::instance()->toNamed(RouteName::UpdateContent);
}
