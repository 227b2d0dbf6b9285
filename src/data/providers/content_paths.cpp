/*
 * Works on the text of names and paths alone and never touches the disk. safeContentPath adds the
 * root only to what normalizedContentPath returns, so a path that climbs out is refused before it
 * is joined.
 */
#include "data/providers/content_paths.h"

#include <QStringList>

static bool hasControlCharacter(const QString &text) {
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

bool isFakePicturePath(const QString &contentPath) {
    return contentPath.startsWith(QLatin1String("/fake"));
}

bool isSafeContentName(const QString &name) {
    if (name.isEmpty() || hasControlCharacter(name))
        return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    // Two dots are refused anywhere, so "a..b" fails as well.
    return !name.contains(QLatin1String(".."));
}

std::optional<QString> normalizedContentPath(const QString &contentPath) {
    if (contentPath.isEmpty() || hasControlCharacter(contentPath))
        return std::nullopt;
    QStringList parts;
    for (const QString &step : contentPath.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("."))
            continue;
        if (step == QLatin1String("..")) {
            // "/a/../b.png" gives "/b.png", but "/a/../../b.png" finds nothing left to remove at
            // its second ".." and is refused.
            if (parts.isEmpty())
                return std::nullopt;
            parts.removeLast();
            continue;
        }
        parts.append(step);
    }
    if (parts.isEmpty())
        return std::nullopt;
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

std::optional<QString> safeContentPath(const QString &root, const QString &contentPath) {
    const std::optional<QString> clean = normalizedContentPath(contentPath);
    if (!clean)
        return std::nullopt;
    // The clean path brings its own leading slash. A root of "/" becomes empty here, giving
    // "/a.png".
    QString base = root;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + *clean;
}
