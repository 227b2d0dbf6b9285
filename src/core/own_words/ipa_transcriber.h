#pragma once

#include <QString>

// Transcribes English as our lesson content writes it, with espeak-ng's US English voice: a
// learner's own words get a transcription without a dictionary of every word. espeak-ng is one
// process-wide engine that is not thread-safe, so every call here takes one lock.
class IpaTranscriber {
public:
    // Whether espeak-ng and its US English voice can be used (initialises it on the first call).
    [[nodiscard]] static bool isAvailable();

    // espeak-ng's own IPA, clause after clause joined by a space: what `espeak-ng -q --ipa -v en-us`
    // prints, trimmed. Empty when espeak-ng cannot be used.
    [[nodiscard]] static QString rawIpa(const QString &english);

    // espeak-ng's IPA in the content's unmarked General American ("ˈwɔtɚ", "kəmˈpjutɚ",
    // "ˌweɪk ˈʌp"): no length marks, r for ɹ, ɝ for ɜːɹ, t or d for the flap (d when `spelling`
    // has a d and no t), each stress mark before its syllable rather than its vowel, none on a word
    // of one syllable said alone, and in a phrase only the last stressed word's mark primary.
    [[nodiscard]] static QString toContentNotation(const QString &rawIpa, const QString &spelling = {});

    // toContentNotation(rawIpa(english), english).
    [[nodiscard]] static QString transcribe(const QString &english);
};
