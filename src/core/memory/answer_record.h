#pragma once

#include "core/memory/fsrs.h"

#include <QList>
#include <QMetaType>
#include <QString>

// What the learner did with one word, as the learning memory records it.
namespace Memory {

// The exercise an answer or a sighting came from; the number is what the database stores.
enum class Exercise {
    Matching = 1,
    SingleChoice = 2,
    TrueFalse = 3,
    WordChain = 4,
    LetterWriting = 5,
    Pronunciation = 6,
    PhraseGaps = 7,
    FlashCards = 8,
    AutoPlay = 9,
    Explore = 10,
};

// Whether a word is a word the quizzes can ask again, or a phrase with gaps.
enum class Kind { Word = 0, Phrase = 1 };

enum class Outcome { Wrong = 0, Right = 1, Seen = 2 };

struct Event {
    QString key;
    Kind kind = Kind::Word;
    Exercise exercise = Exercise::SingleChoice;
    Outcome outcome = Outcome::Seen;
    // The scheduler's grade of an answer; none for a sighting.
    Fsrs::Rating grade = Fsrs::Rating::Good;
    qint64 tookMs = 0;
    qint64 atMs = 0;
};

// A word's memory: its scheduler card, and how often it was seen without being asked.
struct WordState {
    Kind kind = Kind::Word;
    Fsrs::Card card;
    int seen = 0;
};

// How well a word is known: never answered; answered but not yet held for a week; held for a
// week or more (the scheduler's stability, the days after which recall falls to 90 %).
enum class Standing { New, Learning, Known };
inline constexpr double KnownStabilityDays = 7.0;
[[nodiscard]] inline Standing standingOf(const WordState &state) {
    if (state.card.state == Fsrs::State::New)
        return Standing::New;
    return state.card.state == Fsrs::State::Review && state.card.stability >= KnownStabilityDays ? Standing::Known
                                                                                                  : Standing::Learning;
}

// The learner's practice by day, in the learner's own time zone.
struct Activity {
    // Answers on each of the last days, the oldest first and today last.
    QList<int> perDay;
    // The days practised in a row up to today (or up to yesterday, while today has no answer yet).
    int streak = 0;
};

// What an import did.
enum class ImportOutcome {
    Merged,     // answers were added
    NothingNew, // every answer of the file was already here
    Broken,     // the file cannot be read as a database
    TooNew,     // written by a newer version
    Foreign,    // a database, but not a Wordlane backup
    Failed,     // reading or writing failed (see the error)
};

} // namespace Memory

Q_DECLARE_METATYPE(Memory::Event)
