#pragma once

#include <QString>

#include <optional>

// Whether a learner sees the document's Russian name: in the Russian interface, when the document
// gives a non-empty one.
[[nodiscard]] inline bool showsRussianName(const std::optional<QString> &nameRu, bool russian) {
    return russian && nameRu && !nameRu->isEmpty();
}

// The name a learner sees: the Russian name when it is shown, the name itself otherwise (an
// English interface, or a document without one).
[[nodiscard]] inline QString shownName(const QString &name, const std::optional<QString> &nameRu, bool russian) {
    return showsRussianName(nameRu, russian) ? *nameRu : name;
}

[[nodiscard]] inline QString shownName(const std::optional<QString> &name, const std::optional<QString> &nameRu,
                                       bool russian) {
    return shownName(name.value_or(QString()), nameRu, russian);
}
