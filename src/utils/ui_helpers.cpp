/*
 * Helpers for QML drawing code: star fills are computed here, while colour parsing and text
 * functions are handed on to HexColor and StringCasingExtension.
 */
#include "utils/ui_helpers.h"

#include "core/ext/string_extensions.h"
#include "utils/color_ext.h"

#include <cmath>

QList<qreal> Ui::ratingFills(double value) {
    QList<qreal> fills(5, 0.0);
    if (std::isnan(value) || value <= 0)
        return fills;
    const double whole = std::floor(value);
    // A value of 3.4 gives 1, 1, 1, about 0.4 and 0. For infinity each index is below the whole
    // part, so the subtraction, which would give not-a-number, is never reached.
    for (int i = 0; i < 5; ++i) {
        if (i < whole)
            fills[i] = 1.0;
        else if (i == whole)
            fills[i] = value - whole;
    }
    return fills;
}

qreal Ui::ratingFill(double value, int star) {
    const QList<qreal> fills = ratingFills(value);
    return star >= 0 && star < fills.size() ? fills.at(star) : 0.0;
}

QColor Ui::fromHex(const QVariant &value, const QColor &failback) {
    std::optional<QString> text;
    // An invalid or null value from QML stays without text, which makes fromHexOr return the
    // failback.
    if (value.isValid() && !value.isNull())
        text = value.toString();
    return QColor::fromRgba(HexColor::fromHexOr(text, failback.rgba()));
}

QString Ui::toTitleCase(const QString &text) {
    return StringCasingExtension::toTitleCase(text);
}

QColor Ui::letterColor(const QString &text) {
    return QColor::fromRgba(StringCasingExtension::toLetterColor(text));
}

QString Ui::countryIso2(const QString &locale) {
    return StringCasingExtension::getCountryIso2(locale);
}
