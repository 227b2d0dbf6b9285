/*
 * Fills 16 bytes with random values, stamps the version and variant bits over them, and cuts the
 * 32 hex digits into groups.
 */
#include "core/platform/uuid8.h"

#include <QRandomGenerator>

#include <array>

QString uuid8() {
    std::array<quint8, 16> bytes{};
    for (quint8 &b : bytes)
        b = quint8(QRandomGenerator::system()->bounded(256));
    // A random 0x3C becomes 0x8C: the low four bits stay random.
    bytes[6] = quint8((bytes[6] & 0x0F) | 0x80); // version 8
    bytes[8] = quint8((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    const QString hex =
        QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes.data()), 16).toHex());
    return hex.mid(0, 8) + QLatin1Char('-') + hex.mid(8, 4) + QLatin1Char('-') + hex.mid(12, 4) +
           QLatin1Char('-') + hex.mid(16, 4) + QLatin1Char('-') + hex.mid(20, 12);
}
