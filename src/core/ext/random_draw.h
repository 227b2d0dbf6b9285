#pragma once

#include <QList>

#include <functional>
#include <utility>

// Every random choice a quiz makes goes through here, so that a test can fix the draws: with a
// source set, `below` asks it instead of the generator (and holds its answer to the range).
namespace RandomDraw {
// A whole number from 0 to n - 1, uniformly; 0 when n is 1 or less.
[[nodiscard]] int below(int n);
// A whole number from 0 to n - 1 other than `last`, uniformly; with one number to choose from,
// that one (so a list of one word asks it again rather than drawing for ever).
[[nodiscard]] int otherThan(int n, int last);
// Replaces the generator; an empty function brings the generator back.
void setSource(std::function<int(int)> source);

// Shuffles uniformly (Fisher-Yates over `below`).
template <typename T> void shuffle(QList<T> &list) {
    for (qsizetype i = list.size() - 1; i > 0; --i) {
        const int j = below(static_cast<int>(i) + 1);
        if (j != i)
            std::swap(list[i], list[j]);
    }
}

// One element of a non-empty list, uniformly.
template <typename T> const T &pick(const QList<T> &list) {
    return list.at(below(static_cast<int>(list.size())));
}
} // namespace RandomDraw
