/*
 * Gives the about page the product's site name and opens its page, both from build constants.
 */
#include "modules/general/about/about_controller.h"

#include "build_config.h"
#include "core/platform/link_launcher.h"

QString AboutController::siteName() {
    return QString::fromUtf8(BuildConfig::ProductSiteName);
}

void AboutController::OpenSite() {
    openUrl(QUrl(QString::fromUtf8(BuildConfig::ProductUrl)));
}
