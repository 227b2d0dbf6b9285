#pragma once

#include <QString>

#include <optional>

// The operating system's locale name in the "ru_RU" form (language, underscore, country).
[[nodiscard]] QString systemLocaleName();

// Tests pretend to run under another system locale; nullopt returns to the real one.
void overrideSystemLocaleName(std::optional<QString> name);
