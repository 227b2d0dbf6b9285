/*
 * Turns an emoji into a square PNG under a path built from its code points, and turns such a path
 * back into the emoji. The writer draws nothing when the file is already there; otherwise it
 * renders the glyph, crops it, centres it on the coloured card and saves it. No state is kept
 * between calls: the path alone decides whether a picture exists.
 */
#include "core/own_words/emoji_picture.h"

#include "data/providers/own_lists.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QSaveFile>

namespace EmojiPicture {

QString contentPath(const QString &emoji) {
    QStringList points;
    // toUcs4 joins surrogate pairs, so an emoji of several code points gets one hex number for
    // each: U+1F1E9 U+1F1EA gives "1f1e9-1f1ea.png".
    for (const uint point : emoji.toUcs4())
        points << QString::number(point, 16);
    return OwnLists::PicturesContentPath + QLatin1Char('/') + points.join(QLatin1Char('-')) +
           QStringLiteral(".png");
}

QString emojiOf(const QString &path) {
    const QString prefix = OwnLists::PicturesContentPath + QLatin1Char('/');
    if (!path.startsWith(prefix) || !path.endsWith(QStringLiteral(".png")))
        return QString();
    const QStringList points = path.mid(prefix.size()).chopped(4).split(QLatin1Char('-'));
    QList<uint> ucs4;
    for (const QString &point : points) {
        bool ok = false;
        const uint value = point.toUInt(&ok, 16);
        // An empty piece fails toUInt, so a bare ".png" or a doubled hyphen makes the whole path
        // invalid.
        if (!ok || value == 0 || value > 0x10FFFF || point.size() > 6)
            return QString();
        ucs4 << value;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(ucs4.constData()), ucs4.size());
}

QImage draw(const QString &emoji) {
    if (emoji.isEmpty())
        return QImage();
    // The font's one bitmap strike is 109 pixels: drawn at that size and then scaled once.
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setPixelSize(109);
    QImage glyph(200, 200, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixels are read below.
        QPainter painter(&glyph);
        painter.setFont(font);
        painter.drawText(glyph.rect(), Qt::AlignCenter, emoji);
    }
    // The drawn part only, as the content's pictures crop their emoji.
    int left = glyph.width(), top = glyph.height(), right = -1, bottom = -1;
    for (int y = 0; y < glyph.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(glyph.constScanLine(y));
        for (int x = 0; x < glyph.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // right is still -1 when no pixel had any alpha, so there is nothing to crop.
    if (right < 0)
        return QImage();
    // A 120×60 crop becomes 136×68 and lands at (28, 62) on the 192-pixel card.
    const QImage cropped = glyph.copy(left, top, right - left + 1, bottom - top + 1)
                               .scaled(EmojiSize, EmojiSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage picture(Size, Size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(Background));
    QPainter painter(&picture);
    painter.drawImage((Size - cropped.width()) / 2, (Size - cropped.height()) / 2, cropped);
    return picture;
}

QString ensure(const QString &supportDir, const QString &emoji) {
    const QString path = supportDir + contentPath(emoji);
    if (QFileInfo(path).isFile())
        return QString();
    const QImage picture = draw(emoji);
    if (picture.isNull())
        return QStringLiteral("the emoji font draws nothing for ") + emoji;
    if (!QDir().mkpath(QFileInfo(path).path()))
        return QStringLiteral("cannot make the folder ") + QFileInfo(path).path();
    // QSaveFile puts the file in place only on commit, so a failed save leaves no partial PNG that
    // the isFile test would later accept.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit())
        return QStringLiteral("cannot write ") + path + QStringLiteral(": ") + file.errorString();
    return QString();
}

} // namespace EmojiPicture
