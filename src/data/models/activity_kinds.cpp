/*
 * Keeps the table of activity kinds, looks kinds up in it and judges whether a word list is fit
 * for one. The built-in rows are made on first use and live in one shared list, which add and
 * reset change and the lookups read. The chooser is a sorted copy of the rows that have a place.
 * shortfall goes from cheap checks to costly ones, from word count to answer texts to spelling,
 * and returns the first reason found.
 */
#include "data/models/activity_kinds.h"

#include "core/navigation/route_names.h"
#include "data/models/answer_letter.h"

#include <QSet>

#include <algorithm>

namespace ActivityKinds {

namespace {
using Reads = ActivityKind::Reads;

QList<ActivityKind> builtIn() {
    const auto kind = [](const char *aType, LessonType type, const QString &route, Reads reads, int words) {
        ActivityKind k;
        k.aType = QString::fromLatin1(aType);
        k.type = type;
        k.route = route;
        k.reads = reads;
        k.minimumWords = words;
        return k;
    };
    // Takes the kind by value and returns the copy with its chooser entry filled in. The subtitle
    // key is derived from the title key: "Main_DictTF" gives "Main_DictTFInfo", so the interface
    // texts need both keys for each entry.
    const auto inChooser = [](ActivityKind k, int place, const char *title, const char *image) {
        k.chooserPlace = place;
        k.titleKey = QString::fromLatin1(title);
        k.subtitleKey = k.titleKey + QStringLiteral("Info");
        k.image = QString::fromLatin1(image);
        return k;
    };
    ActivityKind single =
        kind("SimpleSelect", LessonType::SimpleSelect, RouteName::DictSelSingle, Reads::Dictionary, 4);
    single.distinctAnswers = true;
    ActivityKind writing =
        kind("LetterSelect", LessonType::LetterSelect, RouteName::DictWrite, Reads::Dictionary, 2);
    writing.spellsWords = true;
    // Row order matters to byRoute, which returns the first match, while the chooser goes by place
    // number. UNIVERSAL asks for no words of its own because shortfall tests the chooser's kinds
    // in its stead.
    return {
        kind("UNIVERSAL", LessonType::UNIVERSAL, QString(), Reads::Dictionary, 0),
        inChooser(kind("ListSwipe", LessonType::ListSwipe, RouteName::DictCard, Reads::Dictionary, 1), 1,
                  "Main_DictList", "activity_flashcard.png"),
        inChooser(kind("", LessonType::UNSUPPORTED, RouteName::DictAuto, Reads::Dictionary, 1), 2,
                  "Main_DictAuto", "activity_carmode.png"),
        inChooser(single, 3, "Main_DictChoosePicSel", "activity_cards.png"),
        inChooser(kind("TFSelect", LessonType::TFSelect, RouteName::DictSelTf, Reads::Dictionary, 2), 4,
                  "Main_DictTF", "activity_tf.png"),
        inChooser(kind("MatchSelect", LessonType::MatchSelect, RouteName::DictMatch, Reads::Dictionary, 4), 5,
                  "Main_DictMatch", "activity_match.png"),
        inChooser(writing, 6, "Main_DictWrite", "activity_typing.png"),
        inChooser(kind("", LessonType::UNSUPPORTED, RouteName::DictVoice, Reads::Dictionary, 1), 7,
                  "Main_DictAudio", "activity_voice.png"),
        kind("InlineSelect", LessonType::InlineSelect, RouteName::InlineSimple, Reads::Phrases, 0),
        kind("Explore", LessonType::Explore, RouteName::ExploreSimple, Reads::Scene, 0),
    };
}

// The one mutable table behind every function here. add and reset alter it in place, so a pointer
// from byAType or byRoute must not be kept across either call.
QList<ActivityKind> &table() {
    static QList<ActivityKind> kinds = builtIn();
    return kinds;
}

// Checks the text the learner has to spell, which is nameAnswer when the word has one and name
// otherwise. It stops at the first word that fails, and an empty list passes.
QString spellingShortfall(const QList<DictItem> &items) {
    for (const DictItem &item : items) {
        const QString spelling = item.nameAnswer.value_or(item.name);
        const QString quoted = QStringLiteral("'%1'");
        // Must be tested apart from the empty result below: "a(b" still yields the tile "A", so
        // the lost "b" would go unnoticed. Both texts enter through one arg call, so a "%2" inside
        // a word is not taken for a placeholder.
        if (AnswerLetter::leavesGroupOpen(spelling))
            return QStringLiteral("LetterSelect cannot spell %1: %2 leaves a bracket open")
                .arg(quoted.arg(item.name), quoted.arg(spelling));
        if (AnswerLetter::splitSpelling(spelling).isEmpty())
            return QStringLiteral("LetterSelect cannot spell %1: %2 gives no letter to place")
                .arg(quoted.arg(item.name), quoted.arg(spelling));
    }
    return QString();
}
} // namespace

const QList<ActivityKind> &all() {
    return table();
}

void add(const ActivityKind &kind) {
    QList<ActivityKind> &kinds = table();
    // A kind with an aType replaces only the row of that same aType. Routes are compared only when
    // neither kind has an aType, so planting a new aType on the flashcard route leaves ListSwipe
    // in place, and byRoute still finds ListSwipe first. The replacement goes to the end of the
    // table, not to the old row's position.
    kinds.removeIf([&kind](const ActivityKind &k) {
        return (!kind.aType.isEmpty() && k.aType == kind.aType) ||
               (!kind.route.isEmpty() && k.route == kind.route && k.aType.isEmpty() && kind.aType.isEmpty());
    });
    kinds.append(kind);
}

void reset() {
    table() = builtIn();
}

// Several rows have an empty aType, so an empty key is refused rather than matched to the first of
// them.
const ActivityKind *byAType(const QString &aType) {
    if (aType.isEmpty())
        return nullptr;
    for (const ActivityKind &k : table()) {
        if (k.aType == aType)
            return &k;
    }
    return nullptr;
}

// The empty route belongs to UNIVERSAL and is refused, so that kind can be found by aType but not
// by route.
const ActivityKind *byRoute(const QString &route) {
    if (route.isEmpty())
        return nullptr;
    for (const ActivityKind &k : table()) {
        if (k.route == route)
            return &k;
    }
    return nullptr;
}

QList<ActivityKind> chooser() {
    QList<ActivityKind> out;
    for (const ActivityKind &k : table()) {
        if (k.chooserPlace >= 0)
            out << k;
    }
    // A stable sort keeps table order between equal places, so a kind added at an occupied place
    // is listed after the built-in one.
    std::stable_sort(out.begin(), out.end(), [](const ActivityKind &a, const ActivityKind &b) {
        return a.chooserPlace < b.chooserPlace;
    });
    return out;
}

QString shortfall(const ActivityKind &kind, const QList<DictItem> &items) {
    // Three words fail here through SimpleSelect: ListSwipe comes first and needs one, then
    // SimpleSelect needs four, and its reason is returned. Kinds without an aType are skipped
    // because a module cannot name them. A UNIVERSAL kind must keep a negative chooserPlace, since
    // otherwise this recursion would meet it again and not end.
    if (kind.type == LessonType::UNIVERSAL) {
        for (const ActivityKind &k : chooser()) {
            if (k.aType.isEmpty())
                continue;
            if (const QString reason = shortfall(k, items); !reason.isEmpty())
                return reason;
        }
        return QString();
    }
    // Phrases and scenes do not draw on dictionary words, so the items say nothing about them.
    if (kind.reads != Reads::Dictionary)
        return QString();
    const QString name = kind.aType.isEmpty() ? kind.route : kind.aType;
    if (items.size() < kind.minimumWords)
        return QStringLiteral("%1 needs at least %2 words, the dictionary has %3")
            .arg(name)
            .arg(kind.minimumWords)
            .arg(items.size());
    // One word with an answer text is enough to trigger the check; a dictionary without such texts
    // skips it.
    if (kind.distinctAnswers && std::any_of(items.cbegin(), items.cend(),
                                            [](const DictItem &i) { return i.nameAnswer.has_value(); })) {
        // Beside a question with an answer text the four options must all show different texts.
        QSet<QString> texts;
        // Words without an answer text all count as one empty text. Four words of which only one
        // has a nameAnswer give two texts and fail, while three different answers plus one word
        // without any give four and pass.
        for (const DictItem &item : items)
            texts.insert(item.nameAnswer.value_or(QString()));
        if (texts.size() < 4)
            return QStringLiteral("%1 needs four different answer texts, the dictionary has %2")
                .arg(name)
                .arg(texts.size());
    }
    if (kind.spellsWords)
        return spellingShortfall(items);
    return QString();
}

} // namespace ActivityKinds
