#pragma once

#include "core/base/dictbase_controller.h"

#include <QList>
#include <QVariantList>

// Chain choice: the learner hears a word and is offered words that begin with its last letter;
// any of them continues the chain, so every pick is right. It looks like single choice.
class DictSelChainController : public DictBaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its binding")

    // The options as QuizOption values, in screen order.
    Q_PROPERTY(QVariantList answers READ answerButtons NOTIFY updated)
    // No word follows the question (a dictionary where no chain goes on): the screen offers the
    // next word instead.
    Q_PROPERTY(bool hasNoOptions READ hasNoOptions NOTIFY updated)

public:
    static constexpr int OptionCount = 4;

    explicit DictSelChainController(QObject *parent = nullptr);

    // Draws the next question and its followers, and speaks the question.
    void MoveNext() override;
    [[nodiscard]] QString task() const override;
    // Fills the options: up to four words, in random order, that begin with the question's last
    // character (compared exactly, case included; the question itself may follow itself).
    void FindSimilar4();
    // A pick: always right.
    QCoro::Task<> CheckAnswer();
    // The view's taps and keys 1 to 4.
    Q_INVOKABLE void chooseAt(int position);
    Q_INVOKABLE void skipQuestion();

    [[nodiscard]] const QList<int> &options() const { return m_options; }
    [[nodiscard]] int lastIndex() const { return m_lastIndex; }
    [[nodiscard]] QVariantList answerButtons() const { return m_answerButtons; }
    [[nodiscard]] bool hasNoOptions() const { return hasData() && m_options.isEmpty() && !m_isAnswered; }

protected:
    void redraw() override;

private:
    [[nodiscard]] QList<int> followersOf(int question) const;

    QList<int> m_options;
    int m_lastIndex = -1;
    QVariantList m_answerButtons;
};

using DictSelChainBinding = ControllerBinding<DictSelChainController>;
