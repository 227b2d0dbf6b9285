/*
 * Draws from Qt's global generator unless a replacement source, shared by the whole process, has
 * been set.
 */
#include "core/ext/random_draw.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {
std::function<int(int)> &source() {
    static std::function<int(int)> s;
    return s;
}
} // namespace

int RandomDraw::below(int n) {
    if (n <= 1)
        return 0;
    if (source())
        return std::clamp(source()(n), 0, n - 1);
    return static_cast<int>(QRandomGenerator::global()->bounded(n));
}

int RandomDraw::otherThan(int n, int last) {
    if (n <= 1)
        return 0;
    if (last < 0 || last >= n)
        return below(n);
    // Drawing from one number fewer and stepping over `last` keeps the rest equally likely: with n
    // 5 and last 2, a drawn 2 becomes 3.
    const int drawn = below(n - 1);
    return drawn >= last ? drawn + 1 : drawn;
}

void RandomDraw::setSource(std::function<int(int)> s) {
    source() = std::move(s);
}
