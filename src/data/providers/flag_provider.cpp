/*
 * Matches the lower-cased code against two known ones, so "RU" and "ru" give the same picture from
 * the application's resources.
 */
#include "data/providers/flag_provider.h"

QUrl getFlag(const QString &countryCode) {
    const QString code = countryCode.toLower();
    if (code == QLatin1String("ru"))
        return QUrl(QStringLiteral("qrc:/assets/images/lang/lang_russia.png"));
    if (code == QLatin1String("us"))
        return QUrl(QStringLiteral("qrc:/assets/images/lang/lang_usa.png"));
    return QUrl(QStringLiteral("qrc:/assets/images/common/no_image.png"));
}
