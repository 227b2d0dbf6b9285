#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace InlineDrawElementTypes {
Q_NAMESPACE
QML_NAMED_ELEMENT(InlineDrawElementType)

// The kind of a task-mask element: fixed text, or a gap the learner fills.
enum class InlineDrawElementType { Txt, InputEl };
Q_ENUM_NS(InlineDrawElementType)

} // namespace InlineDrawElementTypes

using InlineDrawElementType = InlineDrawElementTypes::InlineDrawElementType;

// One element of a parsed task mask.
struct InlineElement {
    InlineElement() = default;
    InlineElement(InlineDrawElementType type, QString text)
        : isSolved(type == InlineDrawElementType::Txt), value(std::move(text)), drawType(type) {}

    bool isSolved = true;
    int tryCount = 0;
    QString value; // the fixed text, or the expected answer of a gap
    QString answer;
    InlineDrawElementType drawType = InlineDrawElementType::Txt;

    // Puts a tile on this element. True when the element is (now) solved; every tile tried on an
    // unsolved gap counts as one try. Letter case is ignored, the answer keeps the tile's own case.
    bool Solve(const std::optional<QString> &tileText);

    // The elements of a task mask, in order: the text before each "{" as fixed text (even when it
    // is empty), each "{txt:…}" or "{img:…}" as a gap whose answer is what follows the prefix,
    // and the text after the last gap as fixed text. A "{…}" without either prefix, and a "}"
    // without its "{", make nothing (the text before such a "}" is dropped with it); a "{" left
    // open drops what follows it. An empty mask has no elements.
    [[nodiscard]] static QList<InlineElement> parseMask(const QString &mask);
};
