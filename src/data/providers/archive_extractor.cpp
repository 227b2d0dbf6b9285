#include "data/providers/archive_extractor.h"

#include "core/ext/logging.h"

#include <QCoro/QCoroFuture>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct ZipCloser {
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

bool isLink(zip_t *archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    if (system != ZIP_OPSYS_UNIX)
        return false;
    return S_ISLNK(attributes >> 16);
}

QString megabytes(qint64 bytes) {
    return QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

struct Planned {
    zip_uint64_t index;
    QString name;
    QString relative; // inside the target (and the staging directory)
    bool directory;
    std::optional<zip_uint64_t> size; // as recorded in the archive
};

// "a/b/c.json" -> "a", "a/b".
QStringList foldersAbove(const QString &relative) {
    QStringList folders;
    for (qsizetype at = relative.indexOf(QLatin1Char('/')); at > 0; at = relative.indexOf(QLatin1Char('/'), at + 1))
        folders << relative.left(at);
    return folders;
}

// Puts the unpacked files in place and remembers how, so that a failure halfway (a rename the
// system refuses) puts back every file it replaced and removes every folder and file it added.
class Placement {
public:
    Placement(QString root, QString backupDir) : m_root(std::move(root)), m_backup(std::move(backupDir)) {}

    // Makes the folder `relative` (and those above it) inside the root; empty means the root.
    bool makeFolders(const QString &relative) {
        if (relative.isEmpty())
            return true;
        for (const QString &folder : foldersAbove(relative + QLatin1Char('/'))) {
            if (m_ready.contains(folder))
                continue;
            const QString path = m_root + QLatin1Char('/') + folder;
            const QFileInfo info(path);
            if (!info.isDir() || info.isSymLink()) {
                if (info.exists() || info.isSymLink() || !QDir().mkdir(path))
                    return false;
                m_madeFolders << path;
            }
            m_ready.insert(folder);
        }
        return true;
    }

    bool place(const QString &staged, const QString &relative) {
        const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
        if (!makeFolders(slash > 0 ? relative.left(slash) : QString()))
            return false;
        const QString target = m_root + QLatin1Char('/') + relative;
        const QFileInfo old(target);
        QString backup;
        if (old.exists() || old.isSymLink()) {
            backup = m_backup + QLatin1Char('/') + QString::number(m_moves.size());
            if (!renamed(target, backup))
                return false;
        }
        if (!renamed(staged, target)) {
            if (!backup.isEmpty())
                renamed(backup, target);
            return false;
        }
        m_moves.push_back({target, backup});
        return true;
    }

    void undo() {
        for (auto it = m_moves.crbegin(); it != m_moves.crend(); ++it) {
            if (it->backup.isEmpty())
                QFile::remove(it->target);
            else
                renamed(it->backup, it->target);
        }
        for (auto it = m_madeFolders.crbegin(); it != m_madeFolders.crend(); ++it)
            QDir().rmdir(*it);
        m_moves.clear();
        m_madeFolders.clear();
        m_ready.clear();
    }

private:
    static bool renamed(const QString &from, const QString &to) {
        return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    }

    struct Move {
        QString target;
        QString backup; // where the replaced file waits, or empty when there was none
    };
    QString m_root;
    QString m_backup;
    std::vector<Move> m_moves;
    QStringList m_madeFolders;
    QSet<QString> m_ready; // folders known to stand, made here or found
};

// Streams one entry into `path`, counting what it inflates to against the entry's recorded size
// and the budget left for the whole archive. libzip checks the checksum at the entry's end.
QString unpackEntry(zip_t *archive, const Planned &entry, const QString &path, qint64 *budget,
                    QSet<QString> *madeFolders) {
    std::unique_ptr<zip_file_t, ZipFileCloser> source(zip_fopen_index(archive, entry.index, 0));
    if (!source)
        return QString::fromUtf8(zip_strerror(archive));
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')));
    if (!madeFolders->contains(folder)) {
        if (!QDir().mkpath(folder))
            return QStringLiteral("cannot create a folder for it");
        madeFolders->insert(folder);
    }
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("cannot write it: ") + out.errorString();
    char buffer[64 * 1024];
    zip_uint64_t total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(source.get(), buffer, sizeof buffer);
        if (n < 0)
            return QString::fromUtf8(zip_file_strerror(source.get()));
        if (n == 0)
            break;
        total += static_cast<zip_uint64_t>(n);
        *budget -= n;
        if (entry.size && total > *entry.size)
            return QStringLiteral("it inflates beyond its recorded size");
        if (*budget < 0)
            return QStringLiteral("the archive unpacks to more than the limit");
        if (out.write(buffer, n) != n)
            return QStringLiteral("cannot write it (is the disk full?): ") + out.errorString();
    }
    if (entry.size && total != *entry.size)
        return QStringLiteral("it is shorter than its recorded size");
    if (!out.flush())
        return QStringLiteral("cannot write it (is the disk full?): ") + out.errorString();
    out.close();
    if (out.error() != QFileDevice::NoError)
        return QStringLiteral("cannot write it (is the disk full?): ") + out.errorString();
    return {};
}

// One flush of the file system that holds `dir`, instead of one per file: the renames that follow
// must not reach the disk before the data they point at.
void syncFileSystemOf(const QString &dir) {
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::syncfs(fd);
    ::close(fd);
}

ArchiveExtractor::Result extractChecked(const QString &zipPath, const QString &targetDir,
                                        ArchiveExtractor::Limits limits) {
    ArchiveExtractor::Result result;
    // Read through a memory map: libzip's own file reading costs a seek and several small reads
    // per entry, which for thousands of small files is much of the time. The archive is our own
    // download in our private folder, so nothing shrinks it under the map.
    QFile zipFile(zipPath);
    if (!zipFile.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("cannot open the archive: ") + zipFile.errorString();
        return result;
    }
    const qint64 zipSize = zipFile.size();
    const uchar *mapped = zipSize > 0 ? zipFile.map(0, zipSize) : nullptr;
    if (zipSize > 0 && !mapped) {
        result.error = QStringLiteral("cannot open the archive: ") + zipFile.errorString();
        return result;
    }
    zip_error_t openError;
    zip_error_init(&openError);
    zip_source_t *source = zip_source_buffer_create(mapped, static_cast<zip_uint64_t>(zipSize), 0, &openError);
    std::unique_ptr<zip_t, ZipCloser> archive(
        source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &openError) : nullptr);
    if (!archive) {
        if (source)
            zip_source_free(source);
        result.error = QStringLiteral("cannot open the archive: ") + QString::fromUtf8(zip_error_strerror(&openError));
        zip_error_fini(&openError);
        return result;
    }
    zip_error_fini(&openError);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || count > limits.maxEntries) {
        result.error = QStringLiteral("the archive holds %1 entries, more than the %2 allowed")
                           .arg(count)
                           .arg(limits.maxEntries);
        return result;
    }

    // Plan: what goes where, refusing early what the archive's own records already give away.
    const QString root = QDir::cleanPath(QDir(targetDir).absolutePath());
    QList<Planned> plan;
    QSet<QString> taken;
    QSet<QString> files;
    QSet<QString> folders;
    qint64 declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *rawName = zip_get_name(archive.get(), i, ZIP_FL_ENC_GUESS);
        const QString name = rawName ? QString::fromUtf8(rawName) : QString();
        const QString target = ArchiveExtractor::targetPathFor(targetDir, name);
        const QString relative = target.mid(root.size() + 1);
        // A second entry of the same name could only overwrite the first one's checked data.
        if (target.isEmpty() || isLink(archive.get(), i) || taken.contains(relative) ||
            relative.startsWith(QLatin1String(ArchiveExtractor::WorkPrefix))) {
            qCDebug(lcContent).noquote() << "ArchiveExtractor: skipping" << name;
            result.skipped << name;
            continue;
        }
        const bool directory = name.endsWith(QLatin1Char('/'));
        // A file and a folder of one name cannot both be: the later entry goes.
        const QStringList above = foldersAbove(relative);
        const bool clashes = std::any_of(above.cbegin(), above.cend(),
                                         [&](const QString &folder) { return files.contains(folder); }) ||
                             (!directory && folders.contains(relative));
        if (clashes) {
            qCDebug(lcContent).noquote() << "ArchiveExtractor: skipping" << name << "(a file and a folder of one name)";
            result.skipped << name;
            continue;
        }
        // What stands in the content already on the entry's way: a file (or a link) where a folder
        // must be refuses the archive before anything is written. Each folder is looked at once.
        for (const QString &folder : directory ? above + QStringList{relative} : above) {
            if (folders.contains(folder))
                continue;
            const QFileInfo existing(root + QLatin1Char('/') + folder);
            if (existing.isSymLink() || (existing.exists() && !existing.isDir())) {
                result.error = QStringLiteral("%1 needs a folder where the content has the file %2")
                                   .arg(name, folder);
                return result;
            }
        }
        taken.insert(relative);
        for (const QString &folder : above)
            folders.insert(folder);
        if (directory)
            folders.insert(relative);
        else
            files.insert(relative);
        std::optional<zip_uint64_t> size;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.get(), i, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
            size = st.size;
        if (!directory && size) {
            if (*size > static_cast<zip_uint64_t>(limits.maxTotalBytes - declared)) {
                result.error = QStringLiteral("the archive unpacks to more than the %1 allowed (entry %2)")
                                   .arg(megabytes(limits.maxTotalBytes), name);
                return result;
            }
            declared += static_cast<qint64>(*size);
        }
        if (!directory && QFileInfo(target).isDir()) {
            result.error = QStringLiteral("%1 is a folder of the content, not a file").arg(name);
            return result;
        }
        plan.append({static_cast<zip_uint64_t>(i), name, relative, directory, size});
    }

    if (!QDir().mkpath(root)) {
        result.error = QStringLiteral("cannot create ") + root;
        return result;
    }
    // Owner-only, with a name nobody can guess, on the content's own file system.
    QTemporaryDir staging(root + QLatin1Char('/') + QLatin1String(ArchiveExtractor::WorkPrefix) +
                          QStringLiteral("XXXXXX"));
    if (!staging.isValid()) {
        result.error = QStringLiteral("cannot create a staging folder in ") + root;
        return result;
    }
    qint64 budget = limits.maxTotalBytes;
    QSet<QString> stagedFolders{staging.path()};
    for (const Planned &entry : plan) {
        if (entry.directory)
            continue;
        const QString failure =
            unpackEntry(archive.get(), entry, staging.filePath(entry.relative), &budget, &stagedFolders);
        if (!failure.isEmpty()) {
            result.error = QStringLiteral("entry %1: %2").arg(entry.name, failure);
            return result;
        }
    }
    syncFileSystemOf(staging.path());

    // Everything is unpacked and checked: the files move into place. The files they replace wait
    // in the staging folder until the last one is in, so a move the system refuses undoes them all.
    // No entry can take this name: names with the work prefix are skipped.
    const QString replaced = staging.filePath(QLatin1String(ArchiveExtractor::WorkPrefix) + QStringLiteral("replaced"));
    if (!QDir().mkdir(replaced)) {
        result.error = QStringLiteral("cannot create a staging folder in ") + root;
        return result;
    }
    Placement placement(root, replaced);
    for (const Planned &entry : plan) {
        const bool placed = entry.directory ? placement.makeFolders(entry.relative)
                                            : placement.place(staging.filePath(entry.relative), entry.relative);
        if (!placed) {
            placement.undo();
            result.written.clear();
            result.error = QStringLiteral("cannot move %1 into place").arg(entry.name);
            return result;
        }
        if (!entry.directory)
            result.written << entry.name;
    }
    result.ok = true;
    return result;
}

} // namespace

ArchiveExtractor::Limits ArchiveExtractor::Limits::forDownloadSize(std::optional<int> downloadSizeMB) {
    Limits limits;
    if (downloadSizeMB && *downloadSizeMB > 0) {
        const qint64 scaled = static_cast<qint64>(*downloadSizeMB) * 8 * 1024 * 1024;
        limits.maxTotalBytes = std::min(CeilingBytes, std::max<qint64>(scaled, 64LL * 1024 * 1024));
    }
    return limits;
}

QString ArchiveExtractor::targetPathFor(const QString &targetDir, const QString &entryName) {
    if (entryName.isEmpty() || entryName.startsWith(QLatin1Char('/')) ||
        entryName.contains(QLatin1Char('\\')) || entryName.contains(QLatin1Char(':')))
        return {};
    for (QChar c : entryName) {
        if (c.category() == QChar::Other_Control)
            return {};
    }
    const QString root = QDir::cleanPath(QDir(targetDir).absolutePath());
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + entryName);
    if (!path.startsWith(root + QLatin1Char('/')))
        return {};
    return path;
}

ArchiveExtractor::Result ArchiveExtractor::extract(const QString &zipPath, const QString &targetDir, Limits limits) {
    try {
        return extractChecked(zipPath, targetDir, limits);
    } catch (const std::exception &e) {
        // Out of memory, or anything else thrown below: the attempt fails, the caller carries on.
        Result result;
        result.error = QStringLiteral("unpacking failed: ") + QString::fromLocal8Bit(e.what());
        return result;
    }
}

ArchiveExtractor::Result ArchiveExtractor::extract(const QString &zipPath, const QString &targetDir) {
    return extract(zipPath, targetDir, Limits{});
}

QCoro::Task<ArchiveExtractor::Result> ArchiveExtractor::extractAsync(QString zipPath, QString targetDir,
                                                                     Limits limits) {
    QFuture<Result> future =
        QtConcurrent::run([zipPath, targetDir, limits] { return extract(zipPath, targetDir, limits); });
    co_await future;
    co_return future.result();
}

int ArchiveExtractor::clearLeftovers(const QString &targetDir) {
    int removed = 0;
    const QDir dir(targetDir);
    const QStringList names = dir.entryList({QLatin1String(WorkPrefix) + QLatin1Char('*')},
                                            QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System |
                                                QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QFileInfo info(dir.filePath(name));
        // A link is removed as a link, never followed.
        const bool gone = info.isSymLink() || !info.isDir() ? QFile::remove(info.filePath())
                                                             : QDir(info.filePath()).removeRecursively();
        if (gone)
            ++removed;
    }
    return removed;
}
