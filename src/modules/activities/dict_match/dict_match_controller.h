#pragma once

#include "core/base/dictbase_controller.h"

#include <QList>
#include <QVariantList>

// Picture matching: four words of the dictionary on the left, the same four as pictures on the
// right, each column in its own random order. The learner picks a word (it is spoken), then its
// picture; when every pair is found a green mark shows for a second and a new round begins.
// Words are told apart by their place in the dictionary, so two entries that look alike are still
// two words.
class DictMatchController : public DictBaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its binding")

    Q_PROPERTY(QString prompt READ prompt NOTIFY updated)
    // The two columns as QuizOption values, top to bottom.
    Q_PROPERTY(QVariantList wordButtons READ wordButtons NOTIFY updated)
    Q_PROPERTY(QVariantList pictureButtons READ pictureButtons NOTIFY updated)

public:
    // A round holds this many words, or all of a smaller dictionary.
    static constexpr int RoundSize = 4;

    explicit DictMatchController(QObject *parent = nullptr);

    // Starts a new round.
    void MoveNext() override;
    [[nodiscard]] QString task() const override;
    // The learner tapped the word at `wordIndex` of the dictionary: it becomes the chosen word at
    // once and is spoken.
    QCoro::Task<> SelectQuestion(int wordIndex);
    // The learner tapped the picture of the word at `wordIndex` of the dictionary.
    QCoro::Task<> CheckAnswer(int wordIndex);

    // The view's taps and keys: by position in the word column and in the picture column.
    Q_INVOKABLE void selectWordAt(int position);
    Q_INVOKABLE void choosePictureAt(int position);
    // Space and T speak the chosen word and its translation.
    Q_INVOKABLE void speakChosen();
    Q_INVOKABLE void translateChosen();

    [[nodiscard]] QString prompt() const;
    // The round's words (dictionary indexes) in the order of each column.
    [[nodiscard]] const QList<int> &words() const { return m_words; }
    [[nodiscard]] const QList<int> &pictures() const { return m_pictures; }
    // The chosen word's dictionary index, or -1.
    [[nodiscard]] int selectedWord() const { return m_selectedWord; }
    [[nodiscard]] bool isMatched(int wordIndex) const;
    [[nodiscard]] bool isSelected(int wordIndex) const;

    [[nodiscard]] QVariantList wordButtons() const { return m_wordButtons; }
    [[nodiscard]] QVariantList pictureButtons() const { return m_pictureButtons; }

private:
    [[nodiscard]] DictItem *word(int wordIndex);
    [[nodiscard]] const DictItem *word(int wordIndex) const;
    // Describes both columns anew and redraws.
    void redraw() override;

    QList<int> m_pictures;
    QList<int> m_words;
    bool m_promptsPicture = false;
    int m_selectedWord = -1;
    QVariantList m_wordButtons;
    QVariantList m_pictureButtons;
};

using DictMatchBinding = ControllerBinding<DictMatchController>;
