#include "core/platform/app_dirs.h"

#include "core/ext/logging.h"

#include "build_config.h"

#include <QDebug>
#include <QDir>
#include <QStandardPaths>

namespace {
QString ensured(const QString &path) {
    QDir().mkpath(path);
    return path;
}

QString genericDataDir() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}
} // namespace

QString applicationSupportDir() {
    // Named by the package rather than by the organisation and application names, which a test
    // or a benchmark may leave unset: the place stays the same whoever asks.
    return ensured(genericDataDir() + QLatin1Char('/') + QString::fromUtf8(BuildConfig::PackageName));
}

int adoptEarlierContentDir() {
    const QString earlier = genericDataDir() + QStringLiteral("/Wordlane/Wordlane");
    QDir from(earlier);
    if (!from.exists())
        return 0;
    const QString target = applicationSupportDir();
    int moved = 0;
    const QStringList entries = from.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &name : entries) {
        const QString destination = target + QLatin1Char('/') + name;
        if (QFileInfo::exists(destination))
            continue;
        if (QDir().rename(from.filePath(name), destination))
            ++moved;
        else
            qCDebug(lcPlatform).noquote() << "Wordlane: cannot move" << from.filePath(name) << "to" << destination;
    }
    // The earlier directory goes once it is empty, and its parent with it when that is empty too.
    if (QDir().rmdir(earlier))
        QDir().rmdir(genericDataDir() + QStringLiteral("/Wordlane"));
    return moved;
}
