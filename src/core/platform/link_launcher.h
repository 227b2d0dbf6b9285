#pragma once

#include <QUrl>

// Opens a web address in the system's browser without waiting for it. Only http and https
// addresses are opened; anything else is refused with one debug line.
bool openUrl(const QUrl &url);
