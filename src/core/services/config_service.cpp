/*
 * Serves typed settings from a KeyValueStore, answering a default while no store is open or a key
 * reads as absent. Setters write first, then emit changed() if the value differs from the one read
 * before the write. init() waits for the store to open and then installs the object as the shared
 * instance behind I(). That instance is held by a QPointer and not owned here; switching or
 * destroying it is announced through ConfigServiceEvents.
 */
#include "core/services/config_service.h"

#include "core/platform/app_dirs.h"
#include "core/platform/key_value_store.h"
#include "core/platform/locale_name.h"
#include "core/platform/uuid8.h"

#include <QCoreApplication>

#include <cmath>

namespace {
namespace Key {
constexpr const char *Version = "vers";
constexpr const char *LangUi = "langui";
constexpr const char *IsFirstRun = "isfirst";
constexpr const char *IsDevmodeOn = "isdev";
constexpr const char *IsMusicOn = "ismusic";
constexpr const char *MusicVolume = "music_vol";
constexpr const char *VoiceEn = "voice_en";
constexpr const char *VoiceNat = "voice_nat";
constexpr const char *AutoScrollDelay = "autoscrms";
constexpr const char *AutoFirstTime = "auto_ft";
constexpr const char *AutoSecondtTime = "auto_st";
constexpr const char *AutoThirdTime = "auto_tt";
constexpr const char *IsAutoShuffle = "auto_shuffle";
constexpr const char *IsAutoRemeber = "auto_remeber";
constexpr const char *UserID = "user_id";
constexpr const char *IsWeakFirst = "weak_first";
} // namespace Key

QPointer<ConfigService> &current() {
    static QPointer<ConfigService> instance;
    return instance;
}
} // namespace

ConfigServiceEvents *ConfigServiceEvents::global() {
    static auto *events = new ConfigServiceEvents;
    return events;
}

ConfigService::ConfigService(QString storeDirectory, QObject *parent)
    : QObject(parent), m_storeDirectory(std::move(storeDirectory)) {}

ConfigService::~ConfigService() {
    // The QPointer is still set here, because QObject's own destructor clears it later. Clearing
    // it before the signal lets listeners that call I() reach the default instance instead of this
    // dying one.
    if (current() == this) {
        current().clear();
        emit ConfigServiceEvents::global()->instanceChanged();
    }
}

ConfigService *ConfigService::I() {
    if (current())
        return current();
    static QPointer<ConfigService> fallback;
    // The application object, as parent, deletes this instance; the QPointer then reads null and a
    // later call makes a new one. init() is not run on it here, so it has no store and its setters
    // save nothing.
    if (!fallback)
        fallback = new ConfigService({}, QCoreApplication::instance());
    return fallback;
}

void ConfigService::setI(ConfigService *instance) {
    if (current() == instance)
        return;
    current() = instance;
    emit ConfigServiceEvents::global()->instanceChanged();
}

QCoro::Task<> ConfigService::init() {
    // The object may be destroyed while the coroutine waits for the store; the null QPointer then
    // ends it before any member is touched.
    QPointer<ConfigService> self(this);
    const QString directory = m_storeDirectory.isEmpty() ? applicationSupportDir() : m_storeDirectory;
    auto pending1 = KeyValueStore::open(directory);
    auto store = co_await std::move(pending1);
    if (!self)
        co_return;
    m_store = std::move(store);
    m_packageInfo = PackageInfo::fromBuild();
    // An id already stored as text is kept across starts; a value of another type reads as absent
    // and is replaced.
    if (!m_store->getString(Key::UserID))
        m_store->setString(Key::UserID, uuid8());
    // One changed() covers all properties, since each may read differently once a store is behind
    // it.
    emit changed();
    setI(this);
}

QVariantMap ConfigService::packageInfoMap() const {
    if (!m_packageInfo)
        return {};
    // A missing installerStore is sent as a null value, so the key is still present in the map.
    return {{"appName", m_packageInfo->appName},
            {"packageName", m_packageInfo->packageName},
            {"version", m_packageInfo->version},
            {"buildNumber", m_packageInfo->buildNumber},
            {"installerStore", m_packageInfo->installerStore ? QVariant(*m_packageInfo->installerStore)
                                                             : QVariant::fromValue(nullptr)}};
}

int ConfigService::readInt(const char *key, int fallback) const {
    if (!m_store)
        return fallback;
    const auto value = m_store->getInt(key);
    // The store holds 64-bit integers; one beyond int, such as 3000000000, gives the fallback
    // instead of a truncated number.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return fallback;
    return int(*value);
}

bool ConfigService::readBool(const char *key, bool fallback) const {
    return m_store ? m_store->getBool(key).value_or(fallback) : fallback;
}

void ConfigService::writeInt(const char *key, int value) {
    if (!m_store)
        return;
    // An absent key is an empty optional, unequal to any value, so a first write emits changed()
    // even when it stores the default.
    const auto before = m_store->getInt(key);
    m_store->setInt(key, value);
    if (before != value)
        emit changed();
}

void ConfigService::writeBool(const char *key, bool value) {
    if (!m_store)
        return;
    const auto before = m_store->getBool(key);
    m_store->setBool(key, value);
    if (before != value)
        emit changed();
}

// The fallback, an empty first field with the default locale, answers in three cases: no store,
// absent or empty text, and text from which fromJson yields no voice.
TtsVoice ConfigService::readVoice(const char *key, const char *defaultLocale) const {
    const TtsVoice fallback{QString(), QString::fromLatin1(defaultLocale)};
    if (!m_store)
        return fallback;
    const auto text = m_store->getString(key);
    if (!text || text->isEmpty())
        return fallback;
    return TtsVoice::fromJson(*text).value_or(fallback);
}

int ConfigService::Version() const {
    return readInt(Key::Version, 0);
}
void ConfigService::setVersion(int value) {
    writeInt(Key::Version, value);
}

QString ConfigService::LangUi() const {
    if (m_store) {
        if (auto value = m_store->getString(Key::LangUi))
            return *value;
    }
    // The system locale is answered without being stored, so the language keeps following the
    // system until one is set.
    return systemLocaleName();
}

void ConfigService::setLangUi(const QString &value) {
    if (m_store) {
        // Compares the language in effect, not the stored key: with nothing stored and a system
        // locale of "ru_RU", setting "ru_RU" writes the key but emits no changed().
        const QString before = LangUi();
        m_store->setString(Key::LangUi, value);
        if (before != value)
            emit changed();
    }
    // Sent even when the language is unchanged or there is no store to save it in.
    emit settingsUpdate(QStringLiteral("ui"));
}

bool ConfigService::IsFirstRun() const {
    return readBool(Key::IsFirstRun, true);
}
void ConfigService::setIsFirstRun(bool value) {
    writeBool(Key::IsFirstRun, value);
}

bool ConfigService::IsDevmodeOn() const {
    return readBool(Key::IsDevmodeOn, false);
}
void ConfigService::setIsDevmodeOn(bool value) {
    writeBool(Key::IsDevmodeOn, value);
    // Sent for each call, also when writeBool() found nothing changed or had no store.
    emit settingsUpdate(QStringLiteral("isdev"));
}

bool ConfigService::IsWeakFirst() const {
    return readBool(Key::IsWeakFirst, false);
}
void ConfigService::setIsWeakFirst(bool value) {
    writeBool(Key::IsWeakFirst, value);
}

bool ConfigService::IsMusicOn() const {
    return readBool(Key::IsMusicOn, true);
}
void ConfigService::setIsMusicOn(bool value) {
    writeBool(Key::IsMusicOn, value);
}

double ConfigService::MusicVolume() const {
    return m_store ? m_store->getDouble(Key::MusicVolume).value_or(0.5) : 0.5;
}
void ConfigService::setMusicVolume(double value) {
    if (!m_store)
        return;
    const auto before = m_store->getDouble(Key::MusicVolume);
    m_store->setDouble(Key::MusicVolume, value);
    if (before != value)
        emit changed();
}

TtsVoice ConfigService::VoiceEn() const {
    return readVoice(Key::VoiceEn, "en-US");
}
void ConfigService::setVoiceEn(const TtsVoice &value) {
    if (!m_store)
        return;
    // Read through the getter, so a first write of a voice equal to the fallback is stored without
    // a changed().
    const TtsVoice before = VoiceEn();
    m_store->setString(Key::VoiceEn, value.toJson());
    if (!(before == value))
        emit changed();
}

TtsVoice ConfigService::VoiceNat() const {
    return readVoice(Key::VoiceNat, "ru-RU");
}
void ConfigService::setVoiceNat(const TtsVoice &value) {
    if (!m_store)
        return;
    const TtsVoice before = VoiceNat();
    m_store->setString(Key::VoiceNat, value.toJson());
    if (!(before == value))
        emit changed();
}

int ConfigService::AutoScrollDelay() const {
    return readInt(Key::AutoScrollDelay, 3000);
}
void ConfigService::setAutoScrollDelay(int milliseconds) {
    writeInt(Key::AutoScrollDelay, milliseconds);
}

int ConfigService::AutoFirstTime() const {
    return readInt(Key::AutoFirstTime, 2);
}
void ConfigService::setAutoFirstTime(int value) {
    writeInt(Key::AutoFirstTime, value);
}

int ConfigService::AutoSecondtTime() const {
    return readInt(Key::AutoSecondtTime, 1);
}
void ConfigService::setAutoSecondtTime(int value) {
    writeInt(Key::AutoSecondtTime, value);
}

int ConfigService::AutoThirdTime() const {
    return readInt(Key::AutoThirdTime, 0);
}
void ConfigService::setAutoThirdTime(int value) {
    writeInt(Key::AutoThirdTime, value);
}

bool ConfigService::IsAutoShuffle() const {
    return readBool(Key::IsAutoShuffle, false);
}
void ConfigService::setIsAutoShuffle(bool value) {
    writeBool(Key::IsAutoShuffle, value);
}

bool ConfigService::IsAutoRemeber() const {
    return readBool(Key::IsAutoRemeber, false);
}
void ConfigService::setIsAutoRemeber(bool value) {
    writeBool(Key::IsAutoRemeber, value);
}

QString ConfigService::UserID() const {
    if (m_store) {
        if (auto value = m_store->getString(Key::UserID))
            return *value;
    }
    // Answered when no id is stored as text, as before init() has opened the store.
    return QStringLiteral("0");
}
void ConfigService::setUserID(const QString &value) {
    if (!m_store)
        return;
    const QString before = UserID();
    m_store->setString(Key::UserID, value);
    if (before != value)
        emit changed();
}

double ConfigService::AutoScrollDelaySec() const {
    // A stored 800 is replaced by 0 and gives 0.0, while 2500 stays and gives 2.5. The write
    // bypasses writeInt(), so reading the property emits no changed(). An absent key reads as 3000
    // and is left absent.
    if (AutoScrollDelay() < 1000 && m_store)
        m_store->setInt(Key::AutoScrollDelay, 0);
    return AutoScrollDelay() / 1000.0;
}

void ConfigService::setAutoScrollDelaySec(double seconds) {
    // The whole part only; a value outside the integer range cannot be a pause the learner chose.
    const double whole = std::trunc(seconds);
    // Integer division makes the limit 2147483, the largest count of seconds whose milliseconds
    // still fit an int. NaN and infinities are refused first, keeping the conversion below
    // defined. An input of 2.7 is stored as 2000; 2147484 changes nothing.
    if (!std::isfinite(whole) || std::abs(whole) > std::numeric_limits<int>::max() / 1000)
        return;
    setAutoScrollDelay(int(whole) * 1000);
}
