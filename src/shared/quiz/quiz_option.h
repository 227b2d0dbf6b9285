#pragma once

#include <QColor>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

struct DictItem;
class DictBaseController;

// One picture a quiz offers, ready for a view: the box it is drawn in, its colour, its picture,
// the caption in place of a missing picture, the border that marks its state and the name a
// screen reader gives it. The quiz that offers it decides every one of these; the view only draws.
struct QuizOption {
    Q_GADGET
    QML_ANONYMOUS
    // Where the option stands in its column or block, from 0.
    Q_PROPERTY(int position MEMBER position CONSTANT)
    Q_PROPERTY(QString upperName MEMBER upperName CONSTANT)
    Q_PROPERTY(bool hasPicture MEMBER hasPicture CONSTANT)
    Q_PROPERTY(QUrl image MEMBER image CONSTANT)
    Q_PROPERTY(bool hasImage READ hasImage CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    // Empty when nothing is written over the picture.
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)
    Q_PROPERTY(int captionSize MEMBER captionSize CONSTANT)
    Q_PROPERTY(int boxWidth MEMBER boxWidth CONSTANT)
    Q_PROPERTY(int boxHeight MEMBER boxHeight CONSTANT)
    // Transparent when the option has no border.
    Q_PROPERTY(QColor borderColor MEMBER borderColor CONSTANT)
    Q_PROPERTY(int borderWidth MEMBER borderWidth CONSTANT)
    // The key that picks it, shown in its corner.
    Q_PROPERTY(QString keyHint MEMBER keyHint CONSTANT)
    // What a screen reader says: what a sighted learner sees, never the English word of a picture.
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
    // Matching: the option is the chosen word, or is matched already. Screen readers hear these as
    // states, so the option's name stays while the learner works on it.
    Q_PROPERTY(bool isChosen MEMBER isChosen CONSTANT)
    Q_PROPERTY(bool isMatched MEMBER isMatched CONSTANT)

public:
    int position = 0;
    QString upperName;
    bool hasPicture = false;
    QUrl image;
    QColor background;
    QString caption;
    int captionSize = 20;
    int boxWidth = 0;
    int boxHeight = 0;
    QColor borderColor = Qt::transparent;
    int borderWidth = 0;
    QString keyHint;
    QString accessibleName;
    bool isChosen = false;
    bool isMatched = false;

    [[nodiscard]] bool hasImage() const { return !image.isEmpty(); }

    // The picture side of `item` as the quizzes draw it: its colour (`failback` without one), its
    // picture when it has a real one, and what a screen reader calls it (the Russian translation,
    // else `caption`, else "Picture" and the key). Caption, sizes and border are the caller's.
    [[nodiscard]] static QuizOption picture(const DictItem &item, const DictBaseController &quiz,
                                            QRgb failback, int position, const QString &caption,
                                            const QString &keyHint);
    // The picture panel beside a question (true or false, letter writing, pronunciation): the
    // word's picture, or the text that stands in for a missing one, in a square box of `side`;
    // without a caption size the option's own is kept.
    [[nodiscard]] static QuizOption panel(const DictItem &item, const DictBaseController &quiz, int side,
                                          std::optional<int> captionSize = std::nullopt);
    // An option square of single choice and the word chain: transparent without a colour, a thin
    // grey border, picked by its number.
    [[nodiscard]] static QuizOption square(const DictItem &item, const DictBaseController &quiz, int position,
                                           const QString &caption);
    // Whether `item` carries a "nameAnswer" that is there and empty: such a word is drawn
    // without any caption.
    [[nodiscard]] static bool captionSuppressed(const DictItem &item);
};
Q_DECLARE_METATYPE(QuizOption)
