/*
 * Splits a task mask into text and gap elements in one pass and checks tiles against a gap's
 * value; fixed text starts out solved, so Solve accepts it at once.
 */
#include "data/models/inline_element.h"

bool InlineElement::Solve(const std::optional<QString> &tileText) {
    if (isSolved)
        return true;
    if (!tileText)
        return false;
    // Counted before the comparison, so the winning tile is a try too, while an absent tile is
    // not.
    ++tryCount;
    if (tileText->toLower() != value.toLower())
        return false;
    answer = *tileText;
    isSolved = true;
    return true;
}

QList<InlineElement> InlineElement::parseMask(const QString &mask) {
    QList<InlineElement> elements;
    QString gathered;
    bool inGap = false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == u'{') {
            elements.append(InlineElement(InlineDrawElementType::Txt, gathered));
            inGap = true;
            gathered.clear();
        } else if (c == u'}') {
            if (gathered.startsWith(QLatin1String("txt:")) || gathered.startsWith(QLatin1String("img:")))
                elements.append(InlineElement(InlineDrawElementType::InputEl, gathered.mid(4)));
            inGap = false;
            gathered.clear();
        } else {
            gathered += c;
            // No brace follows the closing text, so its last character flushes it: "I {txt:am} ok"
            // gives "I ", the gap "am" and " ok".
            if (!inGap && i == mask.size() - 1)
                elements.append(InlineElement(InlineDrawElementType::Txt, gathered));
        }
    }
    return elements;
}
