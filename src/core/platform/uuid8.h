#pragma once

#include <QString>

// A version-8 UUID in its canonical text form (lower-case hexadecimal, 8-4-4-4-12). The 122 free
// bits come from the system's secure random source.
[[nodiscard]] QString uuid8();
