#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

// Unpacks the whole-content archive into the local content directory. The archive is checked in
// full first (every entry read and its checksum verified), so a truncated or corrupt download fails
// before anything is overwritten. Entries whose path would leave the target directory, and links,
// are skipped; files of the target that the archive does not hold stay as they are.
class ArchiveExtractor {
public:
    struct Result {
        bool ok = false;
        QString error;       // why the archive was refused, when not ok
        QStringList written; // archive paths written
        QStringList skipped; // archive paths refused (escaping paths, links)
    };

    // Blocking; safe to call from a worker thread.
    [[nodiscard]] static Result extract(const QString &zipPath, const QString &targetDir);
    // Runs extract on a worker thread so the interface stays responsive.
    [[nodiscard]] static QCoro::Task<Result> extractAsync(QString zipPath, QString targetDir);

    // The file an archive path lands on inside targetDir, or empty when it would lead outside it.
    [[nodiscard]] static QString targetPathFor(const QString &targetDir, const QString &entryName);
};
