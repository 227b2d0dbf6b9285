#pragma once

#include "core/base/dictbase_controller.h"
#include "data/models/answer_letter.h"

#include <QStringList>
#include <QVariant>
#include <QVariantList>

// Letter writing: the learner spells a word from its shuffled tiles. A right tile is greyed and
// joins the answer line (each followed by the dictionary's separator); a wrong one shows the red
// mark and empties the rating; the last tile brings the green mark and the next word.
class DictWriteController : public DictBaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its binding")

    Q_PROPERTY(QString answerText READ answerText NOTIFY updated)
    // The word block's blur, taken from the dictionary's "isBlur"; the eye changes it for the
    // words that follow too. It is the quiz blur every question block reads.
    Q_PROPERTY(bool isWordBlurred READ isTextBlurred NOTIFY updated)
    // The tiles as TileFace values, in screen order.
    Q_PROPERTY(QVariantList tiles READ tileFaces NOTIFY updated)
    // The word's picture panel, a QuizOption.
    Q_PROPERTY(QVariant picture READ picture NOTIFY updated)
    // The word has nothing to spell (an empty "nameAnswer"): the screen says so and offers the
    // next word.
    Q_PROPERTY(bool hasNoTiles READ hasNoTiles NOTIFY updated)

public:
    explicit DictWriteController(QObject *parent = nullptr);

    QCoro::Task<> onFinishLoad() override;

    // Draws the next word, lays out its tiles and speaks it.
    void MoveNext() override;
    [[nodiscard]] QString task() const override;
    // The learner placed the tile at `position` of the tiles.
    QCoro::Task<> CheckAnswer(int position);

    // The view's taps.
    Q_INVOKABLE void pressTile(int position) { CheckAnswer(position); }
    // A typed character: it places the tile it completes, waits for the next one while it begins
    // the expected tile (T, then H, for TH), and is a wrong tile otherwise. Returns whether the
    // character was taken as a tile key.
    Q_INVOKABLE bool typeCharacter(const QString &character);
    // The word without tiles: on to the next one.
    Q_INVOKABLE void skipWord();

    [[nodiscard]] QString answerText() const { return m_answerText; }
    [[nodiscard]] const QStringList &expected() const { return m_expected; }
    [[nodiscard]] const QList<AnswerLetter> &letters() const { return m_letters; }
    [[nodiscard]] int lastIndex() const { return m_lastIndex; }
    [[nodiscard]] QVariantList tileFaces() const { return m_tileFaces; }
    [[nodiscard]] QVariant picture() const { return m_picture; }
    [[nodiscard]] bool hasNoTiles() const { return hasData() && m_letters.isEmpty() && !m_isAnswered; }

protected:
    void redraw() override;

private:
    QString m_answerText;
    QStringList m_expected;
    QList<AnswerLetter> m_letters;
    int m_lastIndex = -1;
    // The characters typed so far towards a tile of several (the T of TH).
    QString m_typed;
    QVariantList m_tileFaces;
    QVariant m_picture;
};

using DictWriteBinding = ControllerBinding<DictWriteController>;
