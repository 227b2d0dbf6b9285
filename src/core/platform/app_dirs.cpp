#include "app_dirs.h"

#include "build_config.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString ensured(const QString &path) {
    QDir().mkpath(path);
    return path;
}
} // namespace

QString applicationSupportDir() {
    // AppDataLocation depends on the organisation and application names, which a test or a
    // benchmark may leave unset; the application's own name keeps the place stable.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return ensured(base + QLatin1Char('/') + QString::fromUtf8(BuildConfig::PackageName));
}

QString temporaryDir() {
    return ensured(QDir::tempPath());
}
