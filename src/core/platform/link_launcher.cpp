/*
 * Checks a web address before handing it to the desktop, and answers false both for a refused
 * address and for one the system could not open.
 */
#include "core/platform/link_launcher.h"

#include "core/ext/logging.h"

#include <QDebug>
#include <QDesktopServices>

bool openUrl(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qCDebug(lcPlatform) << "openUrl: refusing to open" << url.toDisplayString();
        return false;
    }
    const bool opened = QDesktopServices::openUrl(url);
    if (!opened)
        qCDebug(lcPlatform) << "openUrl: the system could not open" << url.toDisplayString();
    return opened;
}
