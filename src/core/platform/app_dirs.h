#pragma once

#include <QString>

// The platform's directories for the application's own data (settings and downloaded content,
// side by side in one directory) and for temporary files. Both are created on demand.
[[nodiscard]] QString applicationSupportDir();

// Builds before this one kept downloaded content in a directory of its own, apart from the
// settings. Moves what is there into the application directory, entry by entry, keeping anything
// the application directory already holds; what cannot be moved stays where it was, with a debug
// line. Returns the number of entries moved.
int adoptEarlierContentDir();
