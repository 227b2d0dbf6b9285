#include "inline_element.h"

bool InlineElement::Solve(const std::optional<QString> &tileText) {
    if (isSolved)
        return true;
    if (!tileText)
        return false;
    ++tryCount;
    if (tileText->toLower() != value.toLower())
        return false;
    answer = *tileText;
    isSolved = true;
    return true;
}
