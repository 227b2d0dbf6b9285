#include "archive_extractor.h"

#include <QCoro/QCoroFuture>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <zip.h>

#include <memory>
#include <sys/stat.h>

namespace {

struct ZipCloser {
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

QString zipError(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

bool isLink(zip_t *archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    if (system != ZIP_OPSYS_UNIX)
        return false;
    return S_ISLNK(attributes >> 16);
}

// Reads a whole entry; libzip checks its CRC when the last byte has been read.
bool readEntry(zip_t *archive, zip_uint64_t index, QByteArray *out, QString *error) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, index, 0, &st) != 0) {
        *error = QString::fromUtf8(zip_strerror(archive));
        return false;
    }
    std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive, index, 0));
    if (!file) {
        *error = QString::fromUtf8(zip_strerror(archive));
        return false;
    }
    QByteArray data;
    if (st.valid & ZIP_STAT_SIZE)
        data.reserve(static_cast<qsizetype>(st.size));
    char buffer[64 * 1024];
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
        if (n < 0) {
            *error = QString::fromUtf8(zip_file_strerror(file.get()));
            return false;
        }
        if (n == 0)
            break;
        if (out)
            data.append(buffer, static_cast<qsizetype>(n));
    }
    if ((st.valid & ZIP_STAT_SIZE) && out && static_cast<zip_uint64_t>(data.size()) != st.size) {
        *error = QStringLiteral("entry is shorter than its recorded size");
        return false;
    }
    if (out)
        *out = std::move(data);
    return true;
}

} // namespace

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

ArchiveExtractor::Result ArchiveExtractor::extract(const QString &zipPath, const QString &targetDir) {
    Result result;
    int code = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(
        zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) {
        result.error = QStringLiteral("cannot open the archive: ") + zipError(code);
        return result;
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);

    struct Planned {
        zip_uint64_t index;
        QString name;
        QString target;
        bool directory;
    };
    QList<Planned> plan;

    // First pass: decide what goes where and read every entry once, so a damaged archive is refused
    // before the first file of the content directory changes.
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *rawName = zip_get_name(archive.get(), i, ZIP_FL_ENC_GUESS);
        const QString name = rawName ? QString::fromUtf8(rawName) : QString();
        const QString target = targetPathFor(targetDir, name);
        if (target.isEmpty() || isLink(archive.get(), i)) {
            qDebug().noquote() << "ArchiveExtractor: skipping" << name;
            result.skipped << name;
            continue;
        }
        const bool directory = name.endsWith(QLatin1Char('/'));
        if (!directory) {
            QString error;
            if (!readEntry(archive.get(), i, nullptr, &error)) {
                result.error = QStringLiteral("damaged entry %1: %2").arg(name, error);
                return result;
            }
        }
        plan.append({static_cast<zip_uint64_t>(i), name, target, directory});
    }

    if (!QDir().mkpath(targetDir)) {
        result.error = QStringLiteral("cannot create ") + targetDir;
        return result;
    }
    for (const Planned &entry : plan) {
        if (entry.directory) {
            QDir().mkpath(entry.target);
            continue;
        }
        QByteArray data;
        QString error;
        if (!readEntry(archive.get(), entry.index, &data, &error)) {
            result.error = QStringLiteral("damaged entry %1: %2").arg(entry.name, error);
            return result;
        }
        QDir().mkpath(QFileInfo(entry.target).absolutePath());
        // A file written through a temporary name: an interrupted write never leaves half a file.
        QSaveFile out(entry.target);
        if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit()) {
            result.error = QStringLiteral("cannot write %1: %2").arg(entry.target, out.errorString());
            return result;
        }
        result.written << entry.name;
    }
    result.ok = true;
    return result;
}

QCoro::Task<ArchiveExtractor::Result> ArchiveExtractor::extractAsync(QString zipPath, QString targetDir) {
    QFuture<Result> future = QtConcurrent::run([zipPath, targetDir] { return extract(zipPath, targetDir); });
    co_await future;
    co_return future.result();
}
