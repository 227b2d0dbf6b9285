/*
 * Builds the chooser's entries from the table of activity kinds, can narrow them to those a word
 * list is sufficient for, and shows them in a bottom sheet. The route is the key throughout: it
 * identifies an entry, finds its kind again and is what the chooser returns.
 */
#include "shared/chooser/activity_chooser.h"

#include "core/navigation/navigator.h"
#include "core/navigation/route_names.h"
#include "core/services/loc_service.h"
#include "data/models/activity_kinds.h"


namespace ActivityChooser {

// A route the table does not know asks for one word.
int minimumWords(const QString &route) {
    const ActivityKind *kind = ActivityKinds::byRoute(route);
    return kind ? kind->minimumWords : 1;
}

QVariantList entries() {
    // The texts are the interface's, looked up by the keys the table of activity kinds names.
    const LocService *loc = LocService::I();
    // The keys are property names of the text service, read at run time. A misspelt key therefore
    // still compiles and gives an empty text.
    const auto text = [loc](const QString &key) { return loc->property(key.toLatin1().constData()).toString(); };
    QVariantList out;
    for (const ActivityKind &kind : ActivityKinds::chooser()) {
        out << QVariantMap{{"route", kind.route},
                           {"title", text(kind.titleKey)},
                           {"subtitle", text(kind.subtitleKey)},
                           {"image", QStringLiteral("qrc:/assets/images/activitytype/") + kind.image}};
    }
    return out;
}

QVariantList entriesFor(const Dictbase &list) {
    // A dictionary without a word list is treated as one with no words.
    const QList<DictItem> items = list.items.value_or(QList<DictItem>());
    QVariantList out;
    for (const QVariant &entry : entries()) {
        const ActivityKind *kind = ActivityKinds::byRoute(entry.toMap().value(QStringLiteral("route")).toString());
        // An empty shortfall means the list has all that the activity needs.
        if (kind && ActivityKinds::shortfall(*kind, items).isEmpty())
            out << entry;
    }
    return out;
}

QCoro::Task<QString> choose(QString heading, QVariantList entries) {
    const QVariantMap properties{{"heading", heading}, {"entries", entries}};
    // Named locals: the popup's arguments must outlive the await.
    const QUrl view = moduleFileUrl(View);
    auto popup = Navigator::instance()->showPopup(view, properties, Navigator::PopupKind::BottomSheet);
    const QVariant chosen = co_await std::move(popup);
    // An invalid result turns into an empty text here, so callers need only one test for "nothing
    // chosen".
    co_return chosen.toString();
}

} // namespace ActivityChooser
