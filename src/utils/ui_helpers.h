#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The small pure functions that views call while they draw.
class Ui : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // How much of each of the five rating stars is filled, from the left: whole stars below the
    // value's whole part, the fraction on the next one, nothing after. Not-a-number or a negative
    // value fills nothing; 5 and above (infinity included) fill all five.
    Q_INVOKABLE static QList<qreal> ratingFills(double value);
    // The share of star `star` (0 to 4) that `value` fills, as ratingFills gives it.
    Q_INVOKABLE static qreal ratingFill(double value, int star);

    // A content colour text as a colour; a malformed one gives `failback`.
    Q_INVOKABLE static QColor fromHex(const QVariant &value,
                                      const QColor &failback = QColor(Qt::transparent));
    Q_INVOKABLE static QString toTitleCase(const QString &text);
    Q_INVOKABLE static QColor letterColor(const QString &text);
    Q_INVOKABLE static QString countryIso2(const QString &locale);
};
