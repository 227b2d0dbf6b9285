#pragma once

#include "core/base/dictbase_controller.h"

#include <QList>
#include <QVariantList>

// Single choice: the learner hears a word, sees it written (blurred at first) and picks its
// picture among four, shown in dictionary order. A right pick shows a green mark for a second and
// the next word follows; a wrong one shows a red mark and empties the rating, and the question
// stays.
class DictSelSingleController : public DictBaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its binding")

    // The options as QuizOption values, in screen order.
    Q_PROPERTY(QVariantList answers READ answerButtons NOTIFY updated)

public:
    static constexpr int OptionCount = 4;

    explicit DictSelSingleController(QObject *parent = nullptr);

    // Draws the next question and its options, and speaks the question.
    void MoveNext() override;
    [[nodiscard]] QString task() const override;
    // The learner picked the word at `wordIndex` of the dictionary.
    QCoro::Task<> CheckAnswer(int wordIndex);
    // The view's taps and keys 1 to 4: by position among the options.
    Q_INVOKABLE void chooseAt(int position);

    [[nodiscard]] const QList<int> &answerIndexes() const { return m_answerIndexes; }
    [[nodiscard]] int lastIndex() const { return m_lastIndex; }
    [[nodiscard]] QVariantList answerButtons() const { return m_answerButtons; }

private:
    void redraw() override;

    QList<int> m_answerIndexes;
    int m_lastIndex = -1;
    QVariantList m_answerButtons;
};

using DictSelSingleBinding = ControllerBinding<DictSelSingleController>;
