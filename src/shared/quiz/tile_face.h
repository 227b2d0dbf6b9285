#pragma once

#include <QColor>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

struct AnswerLetter;

// One letter tile as a view draws it: its text in its letter colour, white with a black edge
// while it waits, grey and edgeless once placed, and what a screen reader calls it.
struct TileFace {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QColor textColor MEMBER textColor CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(int borderWidth MEMBER borderWidth CONSTANT)
    Q_PROPERTY(bool isUsed MEMBER isUsed CONSTANT)
    Q_PROPERTY(bool isSelected MEMBER isSelected CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)

public:
    QString text;
    QColor textColor;
    QColor background;
    int borderWidth = 1;
    bool isUsed = false;
    bool isSelected = false;
    QString accessibleName;

    [[nodiscard]] static TileFace describe(const AnswerLetter &letter);
    [[nodiscard]] static QVariantList describeAll(const QList<AnswerLetter> &letters);
};
Q_DECLARE_METATYPE(TileFace)
