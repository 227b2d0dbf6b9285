#pragma once

#include <QString>

// The platform's directories for the application's own data (settings, downloaded content) and
// for temporary files (the content archive while it is downloaded). Both are created on demand.
[[nodiscard]] QString applicationSupportDir();
[[nodiscard]] QString temporaryDir();
