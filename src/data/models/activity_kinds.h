#pragma once

#include "data/models/dictbase_model.h"
#include "data/models/module_model.h"

#include <QList>
#include <QString>

// What an activity is, in one table: how a module names it, the screen it opens, what content it
// reads, the fewest words it can play, and its entry in the activity chooser. The course, the
// chooser, the route table's checks and the content validator all read it, so an activity added
// here reaches each of them.
struct ActivityKind {
    enum class Reads { Dictionary, Phrases, Scene };

    QString aType; // as a module names it; empty for an activity only the chooser offers
    LessonType type = LessonType::UNSUPPORTED;
    QString route; // the screen it opens; empty for UNIVERSAL, which opens the chooser
    Reads reads = Reads::Dictionary;
    int minimumWords = 0;         // the fewest words of its dictionary it can play
    bool distinctAnswers = false; // four options showing four different answer texts
    bool spellsWords = false;     // every word must give letter tiles
    // Its entry in the chooser: the place (none when negative), the interface texts' keys and the
    // picture under assets/images/activitytype/.
    int chooserPlace = -1;
    QString titleKey;
    QString subtitleKey;
    QString image;
};

namespace ActivityKinds {

[[nodiscard]] const QList<ActivityKind> &all();
// Adds a kind, or replaces the one with the same aType or route (a test plants one).
void add(const ActivityKind &kind);
// Back to the built-in table.
void reset();

[[nodiscard]] const ActivityKind *byAType(const QString &aType);
[[nodiscard]] const ActivityKind *byRoute(const QString &route);
// The chooser's entries in their places.
[[nodiscard]] QList<ActivityKind> chooser();

// Why a dictionary of `items` cannot carry an activity of the kind, or an empty text. UNIVERSAL
// opens every chooser activity a module can name over the same words, so it needs what each
// needs.
[[nodiscard]] QString shortfall(const ActivityKind &kind, const QList<DictItem> &items);

} // namespace ActivityKinds
