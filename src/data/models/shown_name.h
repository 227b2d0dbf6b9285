#pragma once

#include <QString>

#include <optional>

// The name a learner sees: the document's Russian name in the Russian interface when it gives a
// non-empty one, the name itself otherwise (an English interface, or a document without one).
[[nodiscard]] inline QString shownName(const QString &name, const std::optional<QString> &nameRu, bool russian) {
    return russian && nameRu && !nameRu->isEmpty() ? *nameRu : name;
}

[[nodiscard]] inline QString shownName(const std::optional<QString> &name, const std::optional<QString> &nameRu,
                                       bool russian) {
    return shownName(name.value_or(QString()), nameRu, russian);
}
