#pragma once

#include "data/models/dictbase_model.h"

#include <QList>
#include <QMetaType>

#include <memory>

// A part of a review session handed to a quiz as its route argument: a generated dictionary (the
// words to ask and others offered beside them) and the words to ask, in order. The quiz asks
// each once until it is answered right, then marks the round finished and goes back.
struct ReviewRound {
    Dictbase dictionary;
    QList<int> asked;
    std::shared_ptr<bool> finished = std::make_shared<bool>(false);
};
Q_DECLARE_METATYPE(ReviewRound)
