/*
 * Shows a word beside a picture and asks whether they belong together. m_currentIndex names the
 * word and m_pictureIndex the picture; MoveNext() draws both, redraw() turns the picture's index
 * into the panel, and CheckAnswer() compares the learner's yes or no with isTrue().
 */
#include "modules/activities/dict_sel_tf/dict_sel_tf_controller.h"

#include "core/ext/random_draw.h"
#include "shared/quiz/quiz_option.h"

DictSelTfController::DictSelTfController(QObject *parent)
    : DictBaseController(parent), m_picture(QVariant::fromValue(QuizOption())) {}

QCoro::Task<> DictSelTfController::onFinishLoad() {
    // A review round asks its words in its order from the first.
    if (isReviewRound()) {
        MoveNext();
        co_return;
    }
    // The first pair is word 0 with its own picture, as the fields start; only its panel is drawn.
    beginQuestion();
    redraw();
    co_return;
}

void DictSelTfController::MoveNext() {
    m_isAnswered = false;
    if (!hasData())
        return;
    const std::optional<int> drawn = drawQuestion(m_lastIndex);
    if (!drawn)
        return;
    const int shown = *drawn;
    m_lastIndex = shown;
    const int other = RandomDraw::below(itemCount());
    m_currentIndex = shown;
    // `other` may be the shown word itself, so true pairs come up in more than half the questions:
    // with 4 words and even draws, 1/2 + 1/2 × 1/4 = 5/8.
    m_pictureIndex = RandomDraw::below(2) == 0 ? other : shown;
    redraw();
    PlayEn();
}

QCoro::Task<> DictSelTfController::CheckAnswer(bool yes) {
    if (m_isAnswered || !currentItem())
        co_return;
    // A "no" to a false pair is as right as a "yes" to a true one.
    recordAnswer(currentItem()->name, yes == isTrue(), Memory::Exercise::TrueFalse);
    auto showing = yes == isTrue() ? showRight(Scoring::AtOnce) : showWrong(Scoring::AtOnce);
    co_await std::move(showing);
}

void DictSelTfController::redraw() {
    // Reset first, so an index outside the dictionary leaves a blank panel instead of the previous
    // picture.
    m_picture = QVariant::fromValue(QuizOption());
    if (m_pictureIndex >= 0 && m_pictureIndex < itemCount())
        m_picture = QVariant::fromValue(QuizOption::panel(m_dictbase->items->at(m_pictureIndex), *this, 250, 20));
    update();
}

QString DictSelTfController::task() const {
    return hasData() ? LocService::I()->Acc_TaskIsThisF(m_isTextBlurred ? QString() : upperWord(),
                                                        m_picture.value<QuizOption>().accessibleName)
                     : QString();
}
