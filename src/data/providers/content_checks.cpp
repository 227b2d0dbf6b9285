/*
 * Looks up each activity of a module in the ActivityKinds table and lists the unknown kinds, the
 * documents that could not be read and the dictionaries short of words. Nothing is opened here:
 * the caller fills a Layout first. Its found map must be keyed by the same three words that
 * readsText yields, which documentKind and kindsJson also hand out.
 */
#include "data/providers/content_checks.h"

#include "data/models/activity_kinds.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ContentChecks {

namespace {
QString readsText(ActivityKind::Reads reads) {
    switch (reads) {
    case ActivityKind::Reads::Phrases:
        return QStringLiteral("inline");
    case ActivityKind::Reads::Scene:
        return QStringLiteral("explore");
    // Dictionary leaves the switch and takes the return below it.
    case ActivityKind::Reads::Dictionary:
        break;
    }
    return QStringLiteral("dict");
}
} // namespace

QString documentKind(const QString &aType) {
    const ActivityKind *kind = ActivityKinds::byAType(aType);
    return kind ? readsText(kind->reads) : QString();
}

QStringList moduleProblems(const Module &module, const Layout &layout) {
    QStringList problems;
    for (const ModuleCat &cat : module.cats.value_or(QList<ModuleCat>{})) {
        for (const Activities &a : cat.activities.value_or(QList<Activities>{})) {
            const QString what = a.name.value_or(QStringLiteral("(no name)"));
            const ActivityKind *kind = ActivityKinds::byAType(a.aType.value_or(QString()));
            if (!kind) {
                problems << QStringLiteral("activity \"%1\" has the unknown aType \"%2\"")
                                .arg(what, a.aType.value_or(QString()));
                // One problem per activity at most: without a kind there is no telling which
                // documents to search, and without a document there are no words to count.
                continue;
            }
            const QString documents = readsText(kind->reads);
            const QString name = a.rUrl.value_or(QString());
            // The lookup uses value(), so a kind of document absent from the layout gives an empty
            // set and counts as not found.
            if (!a.rUrl || !layout.found.value(documents).contains(name)) {
                problems << QStringLiteral("activity \"%1\" opens the %2 \"%3\", which could not be read")
                                .arg(what, documents, name);
                continue;
            }
            if (kind->reads == ActivityKind::Reads::Dictionary) {
                // A dictionary found but without an entry in words is judged as an empty list.
                if (const QString reason = ActivityKinds::shortfall(*kind, layout.words.value(name));
                    !reason.isEmpty())
                    problems << QStringLiteral("activity \"%1\": %2: %3").arg(what, name, reason);
            }
        }
    }
    return problems;
}

QByteArray kindsJson() {
    QJsonArray kinds;
    for (const ActivityKind &kind : ActivityKinds::all()) {
        // A kind with an empty aType cannot be named by a module, so it is left out.
        if (kind.aType.isEmpty())
            continue;
        kinds.append(QJsonObject{
            {"aType", kind.aType}, {"reads", readsText(kind.reads)}, {"minimumWords", kind.minimumWords}});
    }
    return QJsonDocument(kinds).toJson(QJsonDocument::Compact);
}

} // namespace ContentChecks
