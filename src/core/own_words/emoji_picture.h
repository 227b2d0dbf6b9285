#pragma once

#include <QImage>
#include <QString>

// The picture of a learner's own word: its emoji from the colour emoji font, drawn as the lesson
// content's word pictures are (the emoji centred on a square of the card's colour), kept once per
// emoji beside the lists.
namespace EmojiPicture {

inline constexpr int Size = 192;
inline constexpr int EmojiSize = 136;
inline const QString Background = QStringLiteral("#F3E5F5");

// "/mywords/pictures/1f408.png" for 🐈: the emoji's code points, so the path gives the emoji back.
[[nodiscard]] QString contentPath(const QString &emoji);
// The emoji a content path of contentPath names; empty for any other path.
[[nodiscard]] QString emojiOf(const QString &contentPath);

// The picture; a null image when the font draws nothing for the emoji.
[[nodiscard]] QImage draw(const QString &emoji);
// Draws the emoji into <supportDir> + contentPath(emoji) unless it is there already; the reason it
// could not, or an empty text. Safe on a worker thread.
[[nodiscard]] QString ensure(const QString &supportDir, const QString &emoji);

} // namespace EmojiPicture
