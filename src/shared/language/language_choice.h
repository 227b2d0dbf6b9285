#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The interface language chooser behind both language dialogs: the two flags with the one that
// matches the stored language exactly marked, and the choice itself (store, then redraw every
// screen at once). The dialogs keep no state: the mark is read from the settings at each redraw.
class LanguageChoice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // {value, image, accessibleName, marked} for "en_US" then "ru_RU".
    Q_PROPERTY(QVariantList flags READ flags NOTIFY flagsChanged)

public:
    enum class Form { Settings, FirstRun };

    static LanguageChoice *instance();
    static LanguageChoice *create(QQmlEngine *, QJSEngine *);

    static inline const QString English = QStringLiteral("en_US");
    static inline const QString Russian = QStringLiteral("ru_RU");

    [[nodiscard]] QVariantList flags() const;

    // Stores the language, which announces "ui", and redraws the whole application.
    Q_INVOKABLE void choose(const QString &value);

    // Opens a language dialog over the current screen and completes when it has closed (by a flag
    // or by a tap outside it).
    static QCoro::Task<> showLanguageDialog(Form form);

    static QUrl dialogUrl(Form form);

signals:
    void flagsChanged();

private:
    explicit LanguageChoice(QObject *parent = nullptr);
    void followSettings();

    QMetaObject::Connection m_settingsConnection;
};
