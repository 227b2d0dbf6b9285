#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

// One voice of the speech engine: the engine's name for it and its language tag. An empty name
// means that no voice was chosen and the language alone decides.
struct TtsVoice {
    Q_GADGET
    QML_VALUE_TYPE(ttsVoice)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString locale MEMBER locale)
public:
    QString name;
    QString locale;

    // {"name": ..., "locale": ...}; both keys are always written.
    [[nodiscard]] QString toJson() const;
    // A missing or null key reads as the empty text; text that is not a JSON object with
    // text (or null) values gives nothing.
    [[nodiscard]] static std::optional<TtsVoice> fromJson(const QString &json);

    // The map handed to the speech engine.
    [[nodiscard]] QVariantMap toMap() const { return {{"name", name}, {"locale", locale}}; }
    [[nodiscard]] static TtsVoice fromMap(const QVariantMap &map);

    friend bool operator==(const TtsVoice &, const TtsVoice &) = default;
};
Q_DECLARE_METATYPE(TtsVoice)
