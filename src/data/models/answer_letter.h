#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// A letter or word tile of letter writing and of the inline exercise.
struct AnswerLetter {
    Q_GADGET
    Q_PROPERTY(bool isUsed MEMBER isUsed)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool isSelected MEMBER isSelected)

public:
    AnswerLetter() = default;
    explicit AnswerLetter(QString tileText) : text(std::move(tileText)) {}

    bool isUsed = false;
    QString text; // one character or a bracketed group, upper case
    bool isSelected = false;

    friend bool operator==(const AnswerLetter &, const AnswerLetter &) = default;

    // The tile texts of a spelling, in spelling order and upper case: every character is a tile
    // (a space too), except that "(...)" or "[...]" makes one tile of what it holds. A closing
    // bracket makes a tile of the group so far, even an empty one; a group left open makes none.
    // A character outside the Basic Multilingual Plane is one tile, never half of one.
    [[nodiscard]] static QStringList splitSpelling(const QString &spelling);
    // Whether the spelling ends inside a group: its letters would make no tile.
    [[nodiscard]] static bool leavesGroupOpen(const QString &spelling);
};
