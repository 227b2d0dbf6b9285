/*
 * Cuts a spelling into upper-case tiles and tells whether its last bracket group was left
 * unclosed. Both functions must keep the same bracket rules, because the second reports the
 * letters the first would drop.
 */
#include "data/models/answer_letter.h"

bool AnswerLetter::leavesGroupOpen(const QString &spelling) {
    bool inGroup = false;
    for (const QChar c : spelling) {
        if (c == u'(' || c == u'[')
            inGroup = true;
        else if (c == u')' || c == u']')
            inGroup = false;
    }
    return inGroup;
}

// "a(bc)d" gives "A", "BC", "D". Bracket shapes are not paired, and a second opening bracket keeps
// the group collected so far, so "(a[b)" gives "AB".
QStringList AnswerLetter::splitSpelling(const QString &spelling) {
    QStringList tiles;
    bool inGroup = false;
    QString group;
    for (qsizetype i = 0; i < spelling.size(); ++i) {
        QString character(spelling.at(i));
        if (spelling.at(i).isHighSurrogate() && i + 1 < spelling.size() &&
            spelling.at(i + 1).isLowSurrogate())
            character += spelling.at(++i);
        if (character == u"(" || character == u"[") {
            inGroup = true;
        } else if (character == u")" || character == u"]") {
            tiles << group.toUpper();
            group.clear();
            inGroup = false;
        } else if (inGroup) {
            group += character;
        } else {
            tiles << character.toUpper();
        }
    }
    return tiles;
}
