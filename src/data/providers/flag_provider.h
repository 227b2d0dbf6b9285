#pragma once

#include <QString>
#include <QUrl>

// The flag picture of a two-letter country code (compared in lower case): Russia and the United
// States have their flags, any other code (or none) the no-image picture.
[[nodiscard]] QUrl getFlag(const QString &countryCode);
