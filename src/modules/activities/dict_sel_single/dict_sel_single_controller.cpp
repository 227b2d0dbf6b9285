#include "modules/activities/dict_sel_single/dict_sel_single_controller.h"

#include "core/ext/random_draw.h"
#include "shared/quiz/quiz_option.h"

#include <algorithm>

DictSelSingleController::DictSelSingleController(QObject *parent) : DictBaseController(parent) {}

void DictSelSingleController::MoveNext() {
    m_isAnswered = false;
    if (!hasData())
        return;
    const QList<DictItem> &items = *m_dictbase->items;
    m_answerIndexes.clear();
    const std::optional<int> drawn = drawQuestion(m_lastIndex);
    if (!drawn)
        return;
    m_lastIndex = *drawn;
    m_currentIndex = m_lastIndex;
    m_answerIndexes.append(m_currentIndex);

    // Each further option is drawn uniformly among the words still acceptable: not offered yet
    // and, beside a question with a "nameAnswer", not sharing one with an option already there
    // (no "nameAnswer" counts as one value of its own). When fewer than four are acceptable the
    // question is offered with those there are.
    const std::optional<QString> &questionAnswer = items[m_currentIndex].nameAnswer;
    const bool distinctAnswers = questionAnswer && !questionAnswer->isEmpty();
    while (m_answerIndexes.size() < OptionCount) {
        QList<int> acceptable;
        for (int c = 0; c < itemCount(); ++c) {
            if (m_answerIndexes.contains(c))
                continue;
            if (distinctAnswers &&
                std::any_of(m_answerIndexes.cbegin(), m_answerIndexes.cend(),
                            [&](int taken) { return items[c].nameAnswer == items[taken].nameAnswer; }))
                continue;
            acceptable.append(c);
        }
        if (acceptable.isEmpty())
            break;
        m_answerIndexes.append(RandomDraw::pick(acceptable));
    }
    std::sort(m_answerIndexes.begin(), m_answerIndexes.end());
    redraw();
    PlayEn();
}

QCoro::Task<> DictSelSingleController::CheckAnswer(int wordIndex) {
    if (m_isAnswered || !m_answerIndexes.contains(wordIndex))
        co_return;
    // Options are told apart as records: another entry written the same is a wrong option.
    recordAnswer(currentItem()->name, wordIndex == m_currentIndex, Memory::Exercise::SingleChoice);
    auto showing = wordIndex == m_currentIndex ? showRight(Scoring::AtOnce) : showWrong(Scoring::AtOnce);
    co_await std::move(showing);
}

void DictSelSingleController::chooseAt(int position) {
    if (position >= 0 && position < m_answerIndexes.size())
        CheckAnswer(m_answerIndexes.at(position));
}

void DictSelSingleController::redraw() {
    m_answerButtons.clear();
    for (int position = 0; position < m_answerIndexes.size(); ++position) {
        const DictItem &item = m_dictbase->items->at(m_answerIndexes[position]);
        QString caption;
        if (IsNoimage(item) && !QuizOption::captionSuppressed(item))
            caption = NoimageTxt(item);
        m_answerButtons.append(QVariant::fromValue(QuizOption::square(item, *this, position, caption)));
    }
    update();
}

QString DictSelSingleController::task() const {
    return hasData() ? LocService::I()->Acc_TaskPictureF(askedWord()) : QString();
}
