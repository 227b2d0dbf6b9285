#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Zip archives for tests, written with libzip; entry names are stored verbatim, so hostile names
// ("../x", "/etc/passwd") can be made on purpose.
struct ZipEntry {
    QString name;
    QByteArray data;
    bool link = false; // stored as a symbolic link
};

// Writes the archive to path; false when libzip refuses.
bool writeZip(const QString &path, const QList<ZipEntry> &entries);
// The archive's bytes; empty when libzip refuses.
QByteArray zipBytes(const QList<ZipEntry> &entries);
