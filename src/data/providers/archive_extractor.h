#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

// Unpacks the whole-content archive into the local content directory.
//
// The archive comes from the network and is treated as hostile. Every entry is streamed in small
// chunks into a private staging directory inside the target (owner-only, on the same file
// system); nothing is held whole in memory and no size the archive declares is trusted for an
// allocation. The number of entries and the total unpacked size are capped, an entry that inflates
// beyond its recorded size is refused, and every entry's checksum is verified. Only when the whole
// archive has been unpacked do the files move into place, one rename each, so a damaged archive,
// a limit crossed or a failed write (a full disk) leaves the old content complete. Entries whose
// path would leave the target directory, links and repeated names are skipped; files of the target
// that the archive does not hold stay as they are.
class ArchiveExtractor {
public:
    struct Limits {
        // Beyond any content pack we ship by far, and far below what would hurt a desktop.
        static constexpr qint64 CeilingBytes = 512LL * 1024 * 1024;
        static constexpr qint64 CeilingEntries = 20000;

        qint64 maxTotalBytes = CeilingBytes;
        qint64 maxEntries = CeilingEntries;

        // The limits for an archive the content index announces as `downloadSizeMB`: content
        // unpacks to a few times its compressed size, so eight times that (at least 64 MiB),
        // never above the ceiling.
        [[nodiscard]] static Limits forDownloadSize(std::optional<int> downloadSizeMB);
    };

    struct Result {
        bool ok = false;
        QString error;       // why the archive was refused, when not ok
        QStringList written; // archive paths written
        QStringList skipped; // archive paths refused (escaping paths, links, repeated names)
    };

    // Names of the private working directories of an update inside the content directory: the
    // download and the staging area. Whatever carries it at start-up was left by an interrupted
    // attempt.
    static constexpr const char *WorkPrefix = ".update-";

    // Blocking; safe to call from a worker thread. Without limits given, the ceilings apply.
    [[nodiscard]] static Result extract(const QString &zipPath, const QString &targetDir, Limits limits);
    [[nodiscard]] static Result extract(const QString &zipPath, const QString &targetDir);
    // Runs extract on a worker thread so the interface stays responsive.
    [[nodiscard]] static QCoro::Task<Result> extractAsync(QString zipPath, QString targetDir, Limits limits);

    // The file an archive path lands on inside targetDir, or empty when it would lead outside it.
    [[nodiscard]] static QString targetPathFor(const QString &targetDir, const QString &entryName);

    // Removes what an interrupted update left in targetDir; answers how many were removed.
    static int clearLeftovers(const QString &targetDir);
};
