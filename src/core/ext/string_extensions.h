#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

// Text helpers shared by several screens. Case conversions use Unicode's language-independent
// mapping, so Cyrillic converts as well as Latin.
namespace StringCasingExtension {
// The first code unit upper-cased, the rest lower-cased ("hELLO" -> "Hello").
[[nodiscard]] QString toCapitalized(const QString &text);
// Runs of spaces (U+0020 only) shrink to one and each word is capitalised; a space at either
// end stays as one space.
[[nodiscard]] QString toTitleCase(const QString &text);
// The flag's country for a voice locale: "ru", "us", "gb" or empty.
[[nodiscard]] QString getCountryIso2(const QString &locale);
// Letter tiles: vowels (y included) red, consonants blue, anything else black.
[[nodiscard]] QRgb toLetterColor(const QString &text);

[[nodiscard]] const QStringList &Vowels();
[[nodiscard]] const QStringList &Consonants();
} // namespace StringCasingExtension

namespace StringNullCasingExtension {
[[nodiscard]] bool isNullorEmty(const std::optional<QString> &text);
}
