#pragma once

#include <QColor>
#include <QString>

#include <optional>
#include <stdexcept>

// Reading the colours that content documents carry: "#rrggbb", "#aarrggbb" or a colour name.
namespace HexColor {

// Thrown for a value that begins with "#" but whose digits are not hexadecimal.
class BadColor : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A missing value gives `failback`; a value without "#" is looked up by name (the failback plays
// no part there). Six or seven characters, "#" included, get an opaque alpha; any other length is
// read as written.
[[nodiscard]] QRgb fromHex(const std::optional<QString> &value, QRgb failback = 0x00000000);

// Like fromHex, but a malformed value gives `failback` instead of throwing.
[[nodiscard]] QRgb fromHexOr(const std::optional<QString> &value, QRgb failback = 0x00000000);

} // namespace HexColor

// The colour of a name ("red", " Gold "), trimmed and lower-cased; fully transparent when unknown.
[[nodiscard]] QRgb getColor(const QString &name);
