/*
 * Parses colour texts into ARGB numbers. Text starting with "#" is read as hexadecimal digits, and
 * other text goes to the name table in getColor. fromHex throws on malformed digits, while
 * fromHexOr catches that and returns the failback.
 */
#include "utils/color_ext.h"

#include <QHash>

QRgb getColor(const QString &name) {
    static const QHash<QString, QRgb> table{
        {"red", 0xFFF44336},         {"black", 0xFF000000},  {"white", 0xFFFFFFFF},    {"blue", 0xFF2196F3},
        {"purple", 0xFF9C27B0},      {"pink", 0xFFE91E63},   {"deeppink", 0xFFFF1493}, {"brown", 0xFF795548},
        {"saddlebrown", 0xFF8B4510}, {"gray", 0xFF9E9E9E},   {"grey", 0xFF9E9E9E},     {"gold", 0xFFFFD700},
        {"silver", 0xFFC0C0C0},      {"yellow", 0xFFFFEB3B}, {"orange", 0xFFFF9800},   {"green", 0xFF4CAF50},
    };
    return table.value(name.trimmed().toLower(), 0x00000000);
}

namespace HexColor {

QRgb fromHex(const std::optional<QString> &value, QRgb failback) {
    if (!value)
        return failback;
    // This path never throws: an unknown name gives transparent, not the failback.
    if (!value->startsWith(QLatin1Char('#')))
        return getColor(*value);
    QString digits;
    // The size includes "#": "#F44336" has 7 characters and becomes "ffF44336", while "#80FF0000"
    // has 9 and keeps its own alpha of 80.
    if (value->size() == 6 || value->size() == 7)
        digits = QStringLiteral("ff");
    digits += value->mid(1);
    if (digits.isEmpty())
        throw BadColor("not a colour: " + value->toStdString());
    // Only hexadecimal digits count: a sign, a space or an "0x" prefix make the value malformed.
    static const QString hex = QStringLiteral("0123456789abcdefABCDEF");
    for (QChar c : digits) {
        if (!hex.contains(c))
            throw BadColor("not a colour: " + value->toStdString());
    }
    // The low 32 bits of the number are its last eight digits.
    bool ok = false;
    // Digits beyond eight are dropped from the left, so the number always fits 32 bits:
    // "#1234567890" is read as 34567890.
    const uint number = digits.right(8).toUInt(&ok, 16);
    return static_cast<QRgb>(number);
}

QRgb fromHexOr(const std::optional<QString> &value, QRgb failback) {
    try {
        return fromHex(value, failback);
    } catch (const BadColor &) {
        return failback;
    }
}

} // namespace HexColor
