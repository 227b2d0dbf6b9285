#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One word of a learner's own list as the list editor holds it: what was given, what is offered
// and what is chosen.
struct OwnWord {
    QString english;
    QString transcription;
    QString translation;           // the chosen one: the learner's own, else the first offered
    QStringList translationOffers; // from the English–Russian dictionary, in its order
    QString emoji;                 // the chosen picture, or empty for none
    QStringList emojiOffers;       // emoji whose names are the word or its translations
};

// Fills in a learner's words offline: the transcription from espeak-ng, Russian translations from
// the English–Russian FreeDict dictionary and pictures from the emoji's Unicode names in English
// and Russian. Safe on worker threads; the dictionary and the names are read once, on first use.
namespace WordFiller {

// A new word: its transcription, offers and first choices. A translation the learner gave is kept
// and comes first among the offers.
[[nodiscard]] OwnWord fill(const QString &english, const QString &givenTranslation = {});
// The offers for a word read back from a saved list; what it holds is kept as chosen.
void addOffers(OwnWord &word);
// The emoji offered for an English word and its Russian translations.
[[nodiscard]] QStringList emojiFor(const QString &english, const QStringList &russian);

} // namespace WordFiller
