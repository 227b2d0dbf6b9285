/*
 * Gets IPA from espeak-ng for an English text and rewrites it in the notation of the lesson
 * content. The text goes through the engine clause by clause under a lock; the rewriting works on
 * strings alone and needs no engine. Each word first has its symbols mapped, is then cut into
 * consonants, vowels and stress marks, and has its marks moved to the start of their syllables.
 * That order matters, because the syllable tables know only the mapped symbols. Last, the stress
 * of the words is weighed against each other across the phrase.
 */
#include "core/own_words/ipa_transcriber.h"

#include "core/ext/logging.h"

#include <QDebug>
#include <QSet>
#include <QStringList>

#include <espeak-ng/speak_lib.h>

#include <mutex>
#include <vector>

namespace {
// Not recursive: a function that holds it must not call isAvailable() or rawIpa().
std::mutex engineLock;
// Broken is final for the life of the process; the engine is not started a second time.
enum class Engine { Untried, Ready, Broken };
Engine engine = Engine::Untried; // guarded by engineLock

// Starts espeak-ng once; the caller holds engineLock.
bool engineReady() {
    if (engine == Engine::Untried) {
        // Returns the sample rate, or a negative number on failure. Without the DONT_EXIT flag the
        // library would end the whole process when its data is missing.
        const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        engine = rate > 0 && espeak_SetVoiceByName("en-us") == EE_OK ? Engine::Ready : Engine::Broken;
        if (engine == Engine::Broken)
            qCDebug(lcOwnWords) << "IpaTranscriber: espeak-ng cannot start with its en-us voice";
    }
    return engine == Engine::Ready;
}

constexpr char16_t Primary = u'ˈ';
constexpr char16_t Secondary = u'ˌ';

bool isVowel(QChar c) {
    static const QString vowels = QStringLiteral("iɪeɛæaɑɒɔoʊuʌəɚɝɜɐᵻɵyʏøœɨʉɘɤɯɞɶ");
    return vowels.contains(c);
}

bool isCombining(QChar c) {
    return c.unicode() >= 0x300 && c.unicode() <= 0x36F;
}

// Two vowels said as one syllable.
bool isDiphthong(QChar first, QChar second) {
    static const QStringList diphthongs = QStringLiteral("eɪ oʊ aɪ aʊ ɔɪ əʊ").split(u' ');
    return diphthongs.contains(QString(first) + second);
}

// The consonants and clusters an English syllable may start with. ŋ and ʒ start none.
bool isOnset(const QString &consonants) {
    // Written with ɡ and r as mapSymbols leaves them. The search in moveStress grows a cluster
    // leftwards and stops at the first miss, so each tail of a listed cluster must be listed too:
    // "str" needs "tr" and "r".
    static const QStringList list = QStringLiteral("p b t d k ɡ f v θ ð s z ʃ h m n l r w j tʃ dʒ "
                                                   "pl pr bl br tr dr kl kr kw ɡl ɡr ɡw fl fr θr ʃr "
                                                   "sp st sk sm sn sl sw sf spl spr str skr skw "
                                                   "pj bj kj ɡj mj fj vj hj tw dw θw")
                                        .split(u' ');
    static const QSet<QString> onsets(list.begin(), list.end());
    return onsets.contains(consonants);
}

// espeak-ng's symbols for one word as the content writes them; stress marks stay where they are.
QString mapSymbols(const QString &word, bool flapIsD) {
    QString mapped;
    mapped.reserve(word.size());
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word.at(i);
        switch (c.unicode()) {
        // The length mark and a following ɹ are both part of ɝ: "wˈɜːd" becomes "wˈɝd".
        case u'ɜ':
            while (i + 1 < word.size() && word.at(i + 1) == u'ː')
                ++i;
            if (i + 1 < word.size() && word.at(i + 1) == u'ɹ')
                ++i;
            mapped += u'ɝ';
            break;
        case u'ː':
            break;
        case u'o': // "four" is fˈoːɹ: the content's fɔr
            // Has to look ahead here, because the length mark that tells this case apart is
            // dropped when it is reached on its own.
            if (word.mid(i, 3) == QStringLiteral("oːɹ")) {
                mapped += QStringLiteral("ɔr");
                i += 2;
            } else {
                mapped += c;
            }
            break;
        case u'ɚ': // a linking r after ɚ: "history" is hˈɪstɚɹi, the content's ˈhɪstəri
            if (i + 1 < word.size() && word.at(i + 1) == u'ɹ') {
                ++i;
                // A stress mark counts as a vowel because at this stage it still stands directly
                // before its vowel.
                const bool vowelNext =
                    i + 1 < word.size() &&
                    (isVowel(word.at(i + 1)) || word.at(i + 1) == Primary || word.at(i + 1) == Secondary);
                mapped += vowelNext ? QStringLiteral("ər") : QStringLiteral("ɚ");
            } else {
                mapped += c;
            }
            break;
        case u'ɹ': // doubled in "furious" (fjˈʊɹɹiəs)
            while (i + 1 < word.size() && word.at(i + 1) == u'ɹ')
                ++i;
            mapped += u'r';
            break;
        // The plain Latin g looks the same as the IPA letter but is another character, and isOnset
        // would not know it.
        case u'g':
            mapped += u'ɡ';
            break;
        case u'ɾ':
            mapped += flapIsD ? u'd' : u't';
            break;
        case u'ᵻ':
            mapped += u'ɪ';
            break;
        case u'ɐ':
            mapped += u'ə';
            break;
        default:
            mapped += c;
        }
    }
    return mapped;
}

// A piece of a word that a stress mark may not split: an affricate, a diphthong, or a letter with
// its combining marks.
struct Segment {
    enum Kind { Consonant, Nucleus, Stress };
    Kind kind;
    QString text;
};

// Each character goes into exactly one segment, so joining the texts gives the word back. A vowel
// pair that is no diphthong becomes two nuclei and counts as two syllables.
std::vector<Segment> segments(const QString &word) {
    std::vector<Segment> parts;
    for (qsizetype i = 0; i < word.size();) {
        const QChar c = word.at(i);
        Segment part{Segment::Consonant, QString(c)};
        ++i;
        if (c == Primary || c == Secondary) {
            part.kind = Segment::Stress;
        } else if (isVowel(c)) {
            part.kind = Segment::Nucleus;
            if (i < word.size() && isDiphthong(c, word.at(i)))
                part.text += word.at(i++);
        } else if (i < word.size() &&
                   ((c == u't' && word.at(i) == u'ʃ') || (c == u'd' && word.at(i) == u'ʒ'))) {
            part.text += word.at(i++);
        }
        while (i < word.size() && isCombining(word.at(i))) {
            // It becomes a nucleus so that it counts as a syllable and can carry stress.
            if (word.at(i) == QChar(0x329)) // a syllabic consonant: the "n̩" of "button"
                part.kind = Segment::Nucleus;
            part.text += word.at(i++);
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

struct Word {
    QString text;
    int syllables = 0;
};

// Puts each stress mark before the onset of its vowel's syllable, taking as the onset the longest
// end of the consonants before the vowel that an English syllable may start with. A mark with no
// vowel after it stays where it is.
Word moveStress(const QString &word) {
    // For "kəmpjˈutɚ" the consonants before the stressed u are tried from the right: "j" and "pj"
    // can start a syllable, "mpj" cannot, so the mark goes before p and gives "kəmˈpjutɚ".
    const std::vector<Segment> parts = segments(word);
    std::vector<QChar> stressOf(parts.size()); // by nucleus position
    std::vector<bool> placed(parts.size());
    Word result;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].kind == Segment::Nucleus)
            ++result.syllables;
        if (parts[i].kind != Segment::Stress)
            continue;
        for (size_t j = i + 1; j < parts.size(); ++j) {
            if (parts[j].kind == Segment::Nucleus) {
                // When two marks stand before the same vowel, the later one wins and both count as
                // placed.
                stressOf[j] = parts[i].text.front();
                placed[i] = true;
                break;
            }
        }
    }
    std::vector<QChar> markBefore(parts.size() + 1);
    std::ptrdiff_t previousNucleus = -1;
    for (size_t j = 0; j < parts.size(); ++j) {
        if (parts[j].kind != Segment::Nucleus)
            continue;
        if (!stressOf[j].isNull()) {
            size_t start = j;
            // Before the first vowel there is no earlier syllable to hold consonants, so the mark
            // goes to the very front without asking isOnset.
            if (previousNucleus < 0) {
                start = 0;
            } else {
                QString onset;
                // The test comes before the decrement, so k runs from j - 1 down to the segment
                // after the previous nucleus and the unsigned index cannot wrap.
                for (size_t k = j; k-- > static_cast<size_t>(previousNucleus) + 1;) {
                    if (parts[k].kind == Segment::Stress)
                        continue;
                    onset.prepend(parts[k].text);
                    if (!isOnset(onset))
                        break;
                    start = k;
                }
            }
            markBefore[start] = stressOf[j];
        }
        previousNucleus = static_cast<std::ptrdiff_t>(j);
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!markBefore[i].isNull())
            result.text += markBefore[i];
        // A placed mark is left out at its old position, since it has been written before its
        // onset.
        if (parts[i].kind != Segment::Stress || !placed[i])
            result.text += parts[i].text;
    }
    return result;
}

// "ladder" gives d and "water" gives t; a spelling with both letters, or with neither, gives t.
bool spellsFlapAsD(const QString &spelling) {
    const QString lower = spelling.toLower();
    return lower.contains(u'd') && !lower.contains(u't');
}
} // namespace

bool IpaTranscriber::isAvailable() {
    const std::lock_guard lock(engineLock);
    return engineReady();
}

QString IpaTranscriber::rawIpa(const QString &english) {
    // Must outlive the loop: next points into its buffer.
    const QByteArray text = english.trimmed().toUtf8();
    if (text.isEmpty())
        return {};
    const std::lock_guard lock(engineLock);
    if (!engineReady())
        return {};
    QStringList clauses;
    const void *next = text.constData();
    while (next) {
        // Handles one clause and moves next to the rest of the text, or sets it to null at the
        // end. The result is copied while the lock is still held, as the buffer belongs to the
        // engine.
        const char *phonemes = espeak_TextToPhonemes(&next, espeakCHARS_UTF8, espeakPHONEMES_IPA);
        const QString clause = phonemes ? QString::fromUtf8(phonemes).trimmed() : QString();
        if (!clause.isEmpty())
            clauses << clause;
    }
    return clauses.join(u' ');
}

QString IpaTranscriber::toContentNotation(const QString &rawIpa, const QString &spelling) {
    const QStringList ipaWords = rawIpa.simplified().split(u' ', Qt::SkipEmptyParts);
    if (ipaWords.isEmpty())
        return {};
    // espeak-ng gives a word of the text for each word of the spelling, except around numbers and
    // the like; then the whole spelling decides how the flaps are written.
    const QStringList spelledWords = spelling.simplified().split(u' ', Qt::SkipEmptyParts);
    // In "ladder top" the flap of "ladder" is d when the words line up; judged by the whole phrase
    // it would be t, because of the t in "top".
    const bool wordForWord = spelledWords.size() == ipaWords.size();
    std::vector<Word> words;
    for (qsizetype i = 0; i < ipaWords.size(); ++i) {
        const bool flapIsD = spellsFlapAsD(wordForWord ? spelledWords.at(i) : spelling);
        Word word = moveStress(mapSymbols(ipaWords.at(i), flapIsD));
        // A word espeak-ng joins from parts ("tˈiːʃˈɜːt" for T-shirt) is a compound, stressed on
        // its first part.
        const qsizetype first = word.text.indexOf(Primary);
        for (qsizetype at = word.text.indexOf(Primary, first + 1); first >= 0 && at >= 0;
             at = word.text.indexOf(Primary, at + 1))
            word.text[at] = Secondary;
        words.push_back(std::move(word));
    }
    // Only a word on its own loses its marks: "bˈæŋk" ends as "bæŋk", while short words in a
    // phrase keep theirs for the weighing below.
    if (words.size() == 1 && words.front().syllables <= 1) {
        words.front().text.remove(Primary);
        words.front().text.remove(Secondary);
    }
    // Stays -1 when no word has primary stress, and then the loop below changes nothing. For "wake
    // up" it is 1, so "ˈweɪk" turns into "ˌweɪk" and "ˈʌp" keeps its mark.
    ptrdiff_t lastStressed = -1;
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].text.contains(Primary))
            lastStressed = static_cast<ptrdiff_t>(i);
    }
    QStringList joined;
    for (size_t i = 0; i < words.size(); ++i) {
        if (static_cast<ptrdiff_t>(i) != lastStressed)
            words[i].text.replace(Primary, Secondary);
        joined << words[i].text;
    }
    return joined.join(u' ');
}

QString IpaTranscriber::transcribe(const QString &english) {
    // The text is passed twice because the IPA alone does not tell whether a flap is spelled with
    // t or d.
    return toContentNotation(rawIpa(english), english);
}
