/*
 * Copies the build-time constants, read as UTF-8, into a PackageInfo in field order, leaving
 * installerStore empty.
 */
#include "core/platform/package_info.h"

#include "build_config.h"

PackageInfo PackageInfo::fromBuild() {
    return PackageInfo{QString::fromUtf8(BuildConfig::AppName), QString::fromUtf8(BuildConfig::PackageName),
                       QString::fromUtf8(BuildConfig::VersionText),
                       QString::fromUtf8(BuildConfig::BuildNumber), std::nullopt};
}
