#pragma once

#include "data/models/dictbase_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantList>

// The chooser of the seven dictionary activities over one word list, opened from a course's
// UNIVERSAL activity and from the learner's own lists. It closes with the chosen route.
namespace ActivityChooser {

inline const QString View = QStringLiteral("shared/chooser/ActivityBottomSheet.qml");

// The fewest words the chooser's activity at `route` can play (the table of activity kinds says).
[[nodiscard]] int minimumWords(const QString &route);

// The entries in screen order, {route, title, subtitle, image}; with `list`, only the activities
// that list has words enough for (as the content build asks of our dictionaries).
[[nodiscard]] QVariantList entries();
[[nodiscard]] QVariantList entriesFor(const Dictbase &list);

// Shows the chooser under `heading`; completes with the chosen route, or an empty text.
QCoro::Task<QString> choose(QString heading, QVariantList entries);

} // namespace ActivityChooser
