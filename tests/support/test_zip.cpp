#include "test_zip.h"

#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

bool writeZip(const QString &path, const QList<ZipEntry> &entries) {
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    for (const ZipEntry &e : entries) {
        // libzip keeps the buffer until the archive is closed, so hand it a copy it frees itself;
        // an empty entry gets no buffer at all (libzip would not free an empty one).
        void *copy = nullptr;
        if (!e.data.isEmpty()) {
            copy = std::malloc(static_cast<size_t>(e.data.size()));
            std::memcpy(copy, e.data.constData(), static_cast<size_t>(e.data.size()));
        }
        zip_source_t *src = zip_source_buffer(z, copy, static_cast<zip_uint64_t>(e.data.size()), copy ? 1 : 0);
        const zip_int64_t idx =
            zip_file_add(z, e.name.toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_source_free(src);
            zip_discard(z);
            return false;
        }
        if (e.link)
            zip_file_set_external_attributes(z, idx, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    return zip_close(z) == 0;
}

QByteArray zipBytes(const QList<ZipEntry> &entries) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.zip"));
    if (!writeZip(path, entries))
        return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(f.size());
}
