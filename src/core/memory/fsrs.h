#pragma once

#include <QtGlobal>

#include <array>

// The free spaced-repetition scheduler (FSRS-6, the model of difficulty, stability and
// retrievability), written from its published formulas with its default parameters, the
// same learning steps (1 and 10 minutes; relearning 10 minutes) and no fuzz, so that a word's
// next due time matches the reference scheduler to the minute. Times are milliseconds since the
// epoch; whole days are counted in UTC calendar days, as the reference counts them.
namespace Fsrs {

enum class Rating { Again = 1, Hard = 2, Good = 3, Easy = 4 };
enum class State { New = 0, Learning = 1, Review = 2, Relearning = 3 };

struct Card {
    State state = State::New;
    double stability = 0.0;
    double difficulty = 0.0;
    qint64 dueMs = 0;
    // 0 while the card has never been reviewed.
    qint64 lastReviewMs = 0;
    int learningSteps = 0;
    int scheduledDays = 0;
    int reps = 0;
    int lapses = 0;

    friend bool operator==(const Card &, const Card &) = default;
};

inline constexpr std::array<double, 21> DefaultWeights = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
inline constexpr double RequestRetention = 0.9;
inline constexpr int MaximumInterval = 36500;

// The card after one review at `nowMs` with `rating`.
[[nodiscard]] Card next(const Card &card, qint64 nowMs, Rating rating);

// The probability of recall at `nowMs`: 0 for a card never reviewed. Elapsed time counts in
// fractions of a day, so two words reviewed the same day still differ by how weak they are.
[[nodiscard]] double recall(const Card &card, qint64 nowMs);

// Rounds to eight decimals the way the reference's toFixed(8) does (ties away from zero on the
// exact binary value).
[[nodiscard]] double toFixed8(double value);

} // namespace Fsrs
