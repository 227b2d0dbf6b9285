/*
 * Computes what one rating does to a card's stability, difficulty and due time, keeping nothing
 * between calls. `next` sends new, learning and relearning cards through the short steps in
 * minutes, and lets a review card either drop back to relearning or move on by whole days. Results
 * are rounded by `toFixed8` at fixed points inside the formulas, so moving a rounding can change
 * the stored numbers even where the mathematics stays the same.
 */
#include "core/memory/fsrs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace Fsrs {
namespace {

constexpr double StabilityMin = 0.001;
constexpr double StabilityMax = 36500.0;
constexpr qint64 MinuteMs = 60'000;
constexpr qint64 DayMs = 86'400'000;
constexpr auto &w = DefaultWeights;
// Learning steps in minutes: a new word comes back after 1 and 10 minutes, a forgotten one after 10.
constexpr std::array<int, 2> LearningSteps = {1, 10};
constexpr std::array<int, 1> RelearningSteps = {10};

double clamp(double value, double low, double high) {
    return std::min(std::max(value, low), high);
}

// Rounds to the nearest whole number, halves upwards (as the reference's Math.round does).
double roundHalfUp(double value) {
    const double down = std::floor(value);
    return value - down >= 0.5 ? down + 1.0 : down;
}

// These three are initialised in this order, each from the ones before. Factor, about 0.98, makes
// recall 0.9 once the elapsed days equal the stability. As RequestRetention is 0.9 as well,
// IntervalModifier comes to 1 and an interval is the stability rounded to days.
const double Decay = -w[20];
const double Factor = toFixed8(std::exp(std::pow(Decay, -1.0) * std::log(0.9)) - 1.0);
const double IntervalModifier = toFixed8((std::pow(RequestRetention, 1.0 / Decay) - 1.0) / Factor);

double forgettingCurve(double elapsedDays, double stability) {
    return toFixed8(std::pow(1.0 + Factor * elapsedDays / stability, Decay));
}

double initStability(Rating g) {
    return std::max(w[static_cast<int>(g) - 1], 0.1);
}

// Left unclamped: Easy gives about -4.77, which `next` lifts to 1 for a new card but
// `nextDifficulty` uses as it is.
double initDifficulty(Rating g) {
    return toFixed8(w[4] - std::exp((static_cast<int>(g) - 1) * w[5]) + 1.0);
}

// Ratings below Good raise difficulty and Easy lowers it, by less the nearer it is to 10; a slight
// pull towards the Easy starting value follows. From 5, Again adds 6.0388 * 5 / 9, about 3.35, and
// ends near 8.34.
double nextDifficulty(double d, Rating g) {
    const double delta = -w[6] * (static_cast<int>(g) - 3);
    const double damped = d + toFixed8(delta * (10.0 - d) / 9.0);
    const double reverted = toFixed8(w[7] * initDifficulty(Rating::Easy) + (1.0 - w[7]) * damped);
    return clamp(reverted, 1.0, 10.0);
}

double nextRecallStability(double d, double s, double r, Rating g) {
    const double hardPenalty = g == Rating::Hard ? w[15] : 1.0;
    const double easyBonus = g == Rating::Easy ? w[16] : 1.0;
    return toFixed8(clamp(s * (1.0 + std::exp(w[8]) * (11.0 - d) * std::pow(s, -w[9]) *
                                         (std::exp((1.0 - r) * w[10]) - 1.0) * hardPenalty * easyBonus),
                          StabilityMin, StabilityMax));
}

double nextForgetStability(double d, double s, double r) {
    return toFixed8(clamp(w[11] * std::pow(d, -w[12]) * (std::pow(s + 1.0, w[13]) - 1.0) * std::exp((1.0 - r) * w[14]),
                          StabilityMin, StabilityMax));
}

// Good and Easy cannot shrink the stability, as their growth is held to at least 1; Again and Hard
// can.
double nextShortTermStability(double s, Rating g) {
    const double growth = std::pow(s, -w[19]) * std::exp(w[17] * (static_cast<int>(g) - 3 + w[18]));
    const double masked = static_cast<int>(g) >= 3 ? std::max(growth, 1.0) : growth;
    return toFixed8(clamp(s * masked, StabilityMin, StabilityMax));
}

int nextInterval(double stability) {
    const double days = std::min(std::max(1.0, roundHalfUp(stability * IntervalModifier)),
                                 static_cast<double>(MaximumInterval));
    return static_cast<int>(days);
}

// Rounds down before the epoch too: -1 ms is day -1, where plain division would give day 0.
qint64 dayNumber(qint64 ms) {
    return ms >= 0 ? ms / DayMs : -((-ms + DayMs - 1) / DayMs);
}

struct Step {
    int minutes = 0;
    int next = 0;
};

// The short-term step a rating leads to from `step` of a card in `state`; none when the card
// graduates to whole days.
std::optional<Step> learningStep(State state, int step, Rating g) {
    const bool relearning = state == State::Relearning || state == State::Review;
    const int *steps = relearning ? RelearningSteps.data() : LearningSteps.data();
    const int count = relearning ? int(RelearningSteps.size()) : int(LearningSteps.size());
    if (count == 0 || step >= count)
        return std::nullopt;
    const int first = steps[0];
    if (state == State::Review)
        return g == Rating::Again ? std::optional(Step{steps[std::max(0, step)], 0}) : std::nullopt;
    switch (g) {
    case Rating::Again:
        return Step{first, 0};
    case Rating::Hard:
        // Hard stays on its step: halfway between 1 and 10 minutes is 5.5, rounded to 6, while the
        // single relearning step gives 15.
        return Step{static_cast<int>(count == 1 ? roundHalfUp(first * 1.5) : roundHalfUp((first + steps[1]) / 2.0)), step};
    case Rating::Good:
        if (step + 1 < count && steps[step + 1] > 0)
            return Step{steps[step + 1], step + 1};
        return std::nullopt;
    case Rating::Easy:
        return std::nullopt;
    }
    return std::nullopt;
}

// Puts `next` on its learning step, or schedules it in whole days when it graduates.
void applyLearningSteps(Card &next, const Card &before, qint64 nowMs, Rating g, State toState) {
    // Good or Easy on a learning card looks up the step after its own, so Good at step 0 looks up
    // step 1, finds none behind it and graduates. A new card is not advanced: its first Good leads
    // to 10 minutes and step 1.
    const bool advance = before.state == State::Learning && g != Rating::Again && g != Rating::Hard;
    const std::optional<Step> step =
        learningStep(before.state, advance ? before.learningSteps + 1 : before.learningSteps, g);
    const int minutes = step ? std::max(0, step->minutes) : 0;
    if (minutes > 0 && minutes < 1440) {
        next.learningSteps = std::max(0, step->next);
        next.scheduledDays = 0;
        next.state = toState;
        next.dueMs = nowMs + qint64(minutes) * MinuteMs;
        return;
    }
    next.state = State::Review;
    if (minutes >= 1440) {
        next.learningSteps = std::max(0, step->next);
        next.dueMs = nowMs + qint64(minutes) * MinuteMs;
        next.scheduledDays = minutes / 1440;
        return;
    }
    // The stability must be set before this point, since the interval comes from it: a new word
    // rated Easy has 8.2956 and waits 8 days.
    next.learningSteps = 0;
    next.scheduledDays = nextInterval(next.stability);
    next.dueMs = nowMs + qint64(next.scheduledDays) * DayMs;
}

} // namespace

double toFixed8(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 1e21)
        return value;
    // The exact decimal expansion of the binary value, then half-up rounding at the eighth place.
    char text[160];
    std::snprintf(text, sizeof text, "%.90f", std::fabs(value));
    char *point = std::strchr(text, '.');
    char *cut = point + 9;
    // The ninth decimal alone decides. 9.999999997 is cut to 9.99999999, and the carry runs
    // through the nines and over the point to give 10.00000000.
    const bool up = *cut >= '5';
    *cut = '\0';
    if (up) {
        char *digit = cut - 1;
        for (;; --digit) {
            if (digit < text) {
                // Every digit was 9: one more place in front.
                std::memmove(text + 1, text, std::strlen(text) + 1);
                text[0] = '1';
                break;
            }
            if (*digit == '.')
                continue;
            if (*digit == '9') {
                *digit = '0';
                continue;
            }
            ++*digit;
            break;
        }
    }
    const double rounded = std::strtod(text, nullptr);
    return value < 0 ? -rounded : rounded;
}

Card next(const Card &card, qint64 nowMs, Rating g) {
    Card current = card;
    // Counts UTC midnights, not hours: 23:59 to 00:01 is one day. A clock set back makes it
    // negative, which is taken as 0 below.
    const int elapsedDays =
        card.state != State::New && card.lastReviewMs != 0 ? int(dayNumber(nowMs) - dayNumber(card.lastReviewMs)) : 0;
    current.lastReviewMs = nowMs;
    current.reps += 1;
    Card next = current;

    switch (card.state) {
    case State::New:
        next.difficulty = clamp(initDifficulty(g), 1.0, 10.0);
        next.stability = initStability(g);
        applyLearningSteps(next, current, nowMs, g, State::Learning);
        return next;
    case State::Learning:
    case State::Relearning:
        next.difficulty = nextDifficulty(card.difficulty, g);
        next.stability = nextShortTermStability(card.stability, g);
        applyLearningSteps(next, current, nowMs, g, card.state);
        return next;
    case State::Review:
        break;
    }

    const double r = forgettingCurve(std::max(0, elapsedDays), card.stability);
    if (g == Rating::Again) {
        next.difficulty = nextDifficulty(card.difficulty, g);
        // Forgetting must not raise the stability, so the result is the smaller of the old value
        // divided by about 1.05 and the forgetting formula's own.
        const double floorStability = toFixed8(card.stability / std::exp(w[17] * w[18]));
        next.stability = clamp(floorStability, StabilityMin, nextForgetStability(card.difficulty, card.stability, r));
        applyLearningSteps(next, current, nowMs, g, State::Relearning);
        next.lapses += 1;
        return next;
    }
    auto stabilityAfter = [&](Rating rating) {
        return nextRecallStability(card.difficulty, card.stability, r, rating);
    };
    // All three intervals are needed whichever rating was given, because each better one must wait
    // at least a day longer: 3, 3 and 3 days become 3, 4 and 5.
    int hard = nextInterval(stabilityAfter(Rating::Hard));
    int good = nextInterval(stabilityAfter(Rating::Good));
    hard = std::min(hard, good);
    good = std::max(good, hard + 1);
    const int easy = std::max(nextInterval(stabilityAfter(Rating::Easy)), good + 1);
    const int days = g == Rating::Hard ? hard : g == Rating::Good ? good : easy;
    next.difficulty = nextDifficulty(card.difficulty, g);
    next.stability = stabilityAfter(g);
    next.scheduledDays = days;
    next.dueMs = nowMs + qint64(days) * DayMs;
    next.state = State::Review;
    next.learningSteps = 0;
    return next;
}

// A time before the last review counts as no time passed and gives 1; after as many days as the
// stability the result is 0.9.
double recall(const Card &card, qint64 nowMs) {
    if (card.state == State::New || card.lastReviewMs == 0 || card.stability <= 0)
        return 0.0;
    const double days = std::max<qint64>(0, nowMs - card.lastReviewMs) / double(DayMs);
    return std::pow(1.0 + Factor * days / card.stability, Decay);
}

} // namespace Fsrs
