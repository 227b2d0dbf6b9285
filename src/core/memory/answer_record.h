#pragma once

#include "fsrs.h"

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

} // namespace Memory

Q_DECLARE_METATYPE(Memory::Event)
