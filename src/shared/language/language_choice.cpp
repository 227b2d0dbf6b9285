/*
 * Offers the interface languages as flags and applies the one chosen. The stored setting is the
 * only state behind the marks: flags() reads it afresh on each call, and flagsChanged tells views
 * to ask again. One shared object serves both C++ and QML, and it moves its connection whenever
 * the settings object is replaced.
 */
#include "shared/language/language_choice.h"

#include "core/navigation/navigator.h"
#include "core/services/config_service.h"

#include <QJSEngine>
#include <QQmlEngine>

LanguageChoice::LanguageChoice(QObject *parent) : QObject(parent) {
    followSettings();
    // A new settings object may hold another language, so the views are told even though no one
    // chose a flag.
    connect(ConfigServiceEvents::global(), &ConfigServiceEvents::instanceChanged, this, [this] {
        followSettings();
        emit flagsChanged();
    });
}

LanguageChoice *LanguageChoice::instance() {
    static auto *choice = new LanguageChoice();
    return choice;
}

LanguageChoice *LanguageChoice::create(QQmlEngine *, QJSEngine *) {
    auto *choice = instance();
    // Without this the QML engine could take the object as its own and delete it, while instance()
    // goes on returning the same pointer.
    QJSEngine::setObjectOwnership(choice, QJSEngine::CppOwnership);
    return choice;
}

void LanguageChoice::followSettings() {
    // Drops the link to the previous settings object, so that one change is not signalled twice.
    // On the first call there is nothing to drop, which is harmless.
    disconnect(m_settingsConnection);
    m_settingsConnection =
        connect(ConfigService::I(), &ConfigService::changed, this, &LanguageChoice::flagsChanged);
}

QVariantList LanguageChoice::flags() const {
    const QString stored = ConfigService::I()->LangUi();
    auto flag = [&](const QString &value, const char *image, const char *name) {
        return QVariantMap{{QStringLiteral("value"), value},
                           {QStringLiteral("image"), QString::fromLatin1(image)},
                           {QStringLiteral("accessibleName"), QString::fromUtf8(name)},
                           {QStringLiteral("marked"), stored == value}};
    };
    // A stored value that matches neither language leaves both flags unmarked.
    return {flag(English, "qrc:/assets/images/lang/lang_usa.png", "English"),
            flag(Russian, "qrc:/assets/images/lang/lang_russia.png", "Русский")};
}

void LanguageChoice::choose(const QString &value) {
    if (value != English && value != Russian)
        return;
    // Stored before the app is told to update, so that what reads the language then finds the new
    // one.
    ConfigService::I()->setLangUi(value);
    emit flagsChanged();
    Navigator::instance()->forceAppUpdate();
}

QUrl LanguageChoice::dialogUrl(Form form) {
    return moduleFileUrl(form == Form::FirstRun ? QStringLiteral("shared/language/LanguageDialogFR.qml")
                                                : QStringLiteral("shared/language/LanguageDialog.qml"));
}

QCoro::Task<> LanguageChoice::showLanguageDialog(Form form) {
    // The URL and the properties are named locals because they must outlive the await below.
    const QUrl url = dialogUrl(form);
    const QVariantMap properties;
    auto showing = Navigator::instance()->showPopup(url, properties, Navigator::PopupKind::Dialog);
    co_await std::move(showing);
}
