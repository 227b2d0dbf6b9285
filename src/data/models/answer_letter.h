#pragma once

#include <QMetaType>
#include <QString>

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
};
