#pragma once

#include <QString>

// The key the learning memory knows a word or phrase by: its English text in Unicode NFKC,
// lower case, with its spaces collapsed and any surrounding spaces or closing punctuation
// dropped, so "Cat", "cat " and "cat" in two lessons are one word.
[[nodiscard]] QString wordKey(const QString &english);
