/*
 * Pure functions on text: each works from its argument and fixed tables alone. The letter colours
 * rest on the two letter lists, and title case is built on the single-word capitaliser.
 */
#include "core/ext/string_extensions.h"

#include <QRegularExpression>

namespace StringCasingExtension {

QString toCapitalized(const QString &text) {
    if (text.isEmpty())
        return {};
    return text.left(1).toUpper() + text.mid(1).toLower();
}

QString toTitleCase(const QString &text) {
    static const QRegularExpression spaces(QStringLiteral(" +"));
    QString collapsed = text;
    collapsed.replace(spaces, QStringLiteral(" "));
    // A space at either end yields an empty word here, which stays empty when capitalised, so
    // joining puts that space back.
    QStringList words = collapsed.split(QLatin1Char(' '));
    for (QString &word : words)
        word = toCapitalized(word);
    return words.join(QLatin1Char(' '));
}

QString getCountryIso2(const QString &locale) {
    const QString lower = locale.toLower();
    if (lower == QLatin1String("ru-ru"))
        return QStringLiteral("ru");
    if (lower == QLatin1String("en-us"))
        return QStringLiteral("us");
    if (lower == QLatin1String("en-gb"))
        return QStringLiteral("gb");
    // Other regions fall back on the language, so "en-au" gives "us"; these two tests read the
    // locale as given, so they need it in lower case.
    if (locale.startsWith(QLatin1String("ru")))
        return QStringLiteral("ru");
    if (locale.startsWith(QLatin1String("en")))
        return QStringLiteral("us");
    return {};
}

const QStringList &Vowels() {
    static const QStringList letters{"a", "e", "i", "o", "u", "y"};
    return letters;
}

const QStringList &Consonants() {
    static const QStringList letters{"b", "c", "d", "f", "g", "h", "j", "k", "l", "m",
                                     "n", "p", "q", "r", "s", "t", "v", "w", "x", "z"};
    return letters;
}

QRgb toLetterColor(const QString &text) {
    // The whole text has to equal one letter, so "ab" is black too.
    const QString lower = text.toLower();
    if (Vowels().contains(lower))
        return 0xFFF44336;
    if (Consonants().contains(lower))
        return 0xFF2196F3;
    return 0xFF000000;
}

} // namespace StringCasingExtension

namespace StringNullCasingExtension {
bool isNullorEmty(const std::optional<QString> &text) {
    return !text.has_value() || text->isEmpty();
}
} // namespace StringNullCasingExtension
