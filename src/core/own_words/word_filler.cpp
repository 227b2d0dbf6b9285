/*
 * Builds the offers for one English word and picks the first choices from them. Translations are
 * looked up before emoji, because the emoji search takes them as input. For a word read from a
 * saved list the existing choices stay and are put ahead of the new offers.
 */
#include "core/own_words/word_filler.h"

#include "core/own_words/emoji_annotations.h"
#include "core/own_words/freedict_reader.h"
#include "core/own_words/ipa_transcriber.h"

namespace WordFiller {

namespace {
constexpr int EmojiOffers = 6;

QStringList withFirst(const QString &first, QStringList rest) {
    if (first.isEmpty())
        return rest;
    // Removing before prepending keeps the value from appearing twice: "b" with {"a", "b"} gives
    // {"b", "a"}.
    rest.removeAll(first);
    rest.prepend(first);
    return rest;
}
} // namespace

QStringList emojiFor(const QString &english, const QStringList &russian) {
    return EmojiAnnotations::defaultAnnotations().offer(english, russian, EmojiOffers);
}

OwnWord fill(const QString &english, const QString &givenTranslation) {
    OwnWord word;
    word.english = english;
    word.transcription = IpaTranscriber::transcribe(english);
    word.translationOffers =
        withFirst(givenTranslation, FreeDictReader::defaultReader().translations(english));
    // value(0) yields an empty string when nothing was offered.
    word.translation = word.translationOffers.value(0);
    word.emojiOffers = emojiFor(english, word.translationOffers);
    word.emoji = word.emojiOffers.value(0);
    return word;
}

void addOffers(OwnWord &word) {
    word.translationOffers =
        withFirst(word.translation, FreeDictReader::defaultReader().translations(word.english));
    word.emojiOffers = withFirst(word.emoji, emojiFor(word.english, word.translationOffers));
}

} // namespace WordFiller
