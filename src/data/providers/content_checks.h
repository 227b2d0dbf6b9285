#pragma once

#include "data/models/dictbase_model.h"
#include "data/models/module_model.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// The rules the application itself applies to a module, checked before content is published:
// every activity is of a kind the application knows, opens content that exists, and has words
// enough (of the right sort) for what it plays. The content build runs them through
// validate_content, and the application reads the same table of activity kinds.
namespace ContentChecks {

// What a module's activities open: the names of the documents of each kind that could be read
// ("dict", "inline", "explore"), and the words of each dictionary.
struct Layout {
    QHash<QString, QSet<QString>> found;
    QHash<QString, QList<DictItem>> words;
};

// "dict", "inline" or "explore": the documents an activity of this aType opens; empty when the
// kind is unknown.
[[nodiscard]] QString documentKind(const QString &aType);

// One line per fault of the module's activities, "activity \"name\" …".
[[nodiscard]] QStringList moduleProblems(const Module &module, const Layout &layout);

// The activity kinds as JSON, for the content build's packing: [{"aType", "reads",
// "minimumWords"}], the kinds a module can name.
[[nodiscard]] QByteArray kindsJson();

} // namespace ContentChecks
