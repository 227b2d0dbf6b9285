#pragma once

#include "core/base/inlinebase_controller.h"
#include "data/models/answer_letter.h"
#include "data/models/inline_element.h"

#include <QColor>
#include <QVariantList>

#include <optional>

// One element of a phrase as the view draws it: fixed text in its letter colour, or a gap (light
// yellow with a thin border until filled, then light green showing its answer).
struct PhraseElementFace {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool isGap MEMBER isGap CONSTANT)
    Q_PROPERTY(bool isSolved MEMBER isSolved CONSTANT)
    Q_PROPERTY(QColor textColor MEMBER textColor CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(int borderWidth MEMBER borderWidth CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)

public:
    QString text;
    bool isGap = false;
    bool isSolved = true;
    QColor textColor;
    QColor background = Qt::transparent;
    int borderWidth = 0;
    QString accessibleName;

    [[nodiscard]] static PhraseElementFace describe(const InlineElement &element);
};
Q_DECLARE_METATYPE(PhraseElementFace)

// Phrases with gaps: the learner selects a tile, then taps a gap; a tile that matches fills it.
// Filling the last gap shows the green mark and brings the next phrase; a wrong tile shows the
// red mark and ends the run of solved phrases. The set repeats, in order or at random.
class InlineSimpleController : public InlineBaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its binding")

    Q_PROPERTY(QVariantList elements READ elementFaces NOTIFY updated)
    Q_PROPERTY(QVariantList tiles READ tileFaces NOTIFY updated)
    Q_PROPERTY(QString upperPhrase READ upperPhrase NOTIFY updated)
    // The phrase has no gap, or no tile: there is nothing to fill and the learner may go on.
    Q_PROPERTY(bool hasNothingToFill READ hasNothingToFill NOTIFY updated)

public:
    explicit InlineSimpleController(QObject *parent = nullptr);

    QCoro::Task<> onFinishLoad() override;
    void MoveNext() override;
    [[nodiscard]] QString task() const override;
    // The learner tapped the tile at `position`: it becomes the selection.
    Q_INVOKABLE void PickEl(int position);
    // The learner tapped the element at `index` of the phrase.
    QCoro::Task<> CheckEl(int index);
    Q_INVOKABLE void checkElement(int index) { CheckEl(index); }
    // A typed character picks the tile it spells: a letter or number tile at once, a longer one
    // ("10", a word) once its last character is typed. Returns whether it was taken.
    Q_INVOKABLE bool typeCharacter(const QString &character);
    // A phrase with nothing to fill: on to the next one.
    Q_INVOKABLE void skipPhrase();

    // The tiles an item's answers give: "0" to "10" for its first number answer, "A" to "Z" for
    // its first letter answer, the answer's own name for any other, in the answers' order.
    [[nodiscard]] static QList<AnswerLetter> tilesFor(const InlineItem &item);

    [[nodiscard]] const QList<AnswerLetter> &tiles() const { return m_tiles; }
    [[nodiscard]] const QList<InlineElement> &elements() const { return m_elements; }
    [[nodiscard]] int lastIndex() const { return m_lastIndex; }
    // The text of the tile selected last, even one of an earlier phrase; none before any.
    [[nodiscard]] const std::optional<QString> &selectedText() const { return m_selectedText; }
    [[nodiscard]] QVariantList elementFaces() const { return m_elementFaces; }
    [[nodiscard]] QVariantList tileFaces() const { return m_tileFaces; }
    [[nodiscard]] QString upperPhrase() const;
    [[nodiscard]] bool hasNothingToFill() const;

signals:
    // A new phrase is about to replace the shown one; then it is in place.
    void phraseChanging();
    void phraseChanged();

protected:
    // The phrase as it reads with every gap filled: what the learning memory knows it by.
    [[nodiscard]] QString phraseText() const;

    void redraw() override;

private:
    QList<AnswerLetter> m_tiles;
    QList<InlineElement> m_elements;
    int m_lastIndex = -1;
    // The selection outlives its phrase: its text is still tried on the next phrase's gaps until
    // the learner picks one of the new tiles, none of which shows as selected.
    std::optional<QString> m_selectedText;
    int m_selectedPosition = -1;
    // What has been typed towards a tile of more than one character.
    QString m_typed;
    QVariantList m_elementFaces;
    QVariantList m_tileFaces;
};

using InlineSimpleBinding = ControllerBinding<InlineSimpleController>;
