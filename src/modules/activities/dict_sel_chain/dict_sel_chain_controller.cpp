#include "modules/activities/dict_sel_chain/dict_sel_chain_controller.h"

#include "core/ext/random_draw.h"
#include "shared/quiz/quiz_option.h"

DictSelChainController::DictSelChainController(QObject *parent) : DictBaseController(parent) {}

void DictSelChainController::MoveNext() {
    m_isAnswered = false;
    if (!hasData())
        return;
    // Questions that some word follows come first, so that the learner always has a pick while
    // the dictionary allows one.
    QList<int> followed;
    for (int i = 0; i < itemCount(); ++i) {
        if (i != m_lastIndex && !followersOf(i).isEmpty())
            followed.append(i);
    }
    m_lastIndex =
        followed.isEmpty() ? RandomDraw::otherThan(itemCount(), m_lastIndex) : RandomDraw::pick(followed);
    m_currentIndex = m_lastIndex;
    beginQuestion();
    FindSimilar4();
    redraw();
    PlayEn();
}

QList<int> DictSelChainController::followersOf(int question) const {
    const QList<DictItem> &items = *m_dictbase->items;
    const QString &name = items.at(question).name;
    // A question without a name has no last letter: nothing follows it. Words without a name
    // follow nothing and are passed over.
    QList<int> followers;
    if (name.isEmpty())
        return followers;
    const QChar last = name.back();
    for (int i = 0; i < itemCount(); ++i) {
        if (!items[i].name.isEmpty() && items[i].name.front() == last)
            followers.append(i);
    }
    return followers;
}

void DictSelChainController::FindSimilar4() {
    QList<int> followers = followersOf(m_currentIndex);
    RandomDraw::shuffle(followers);
    m_options = followers.mid(0, OptionCount);
}

void DictSelChainController::skipQuestion() {
    if (hasNoOptions())
        MoveNext();
}

QCoro::Task<> DictSelChainController::CheckAnswer() {
    if (m_isAnswered || !hasData())
        co_return;
    auto showing = showRight(Scoring::AtOnce);
    co_await std::move(showing);
}

void DictSelChainController::chooseAt(int position) {
    if (position < 0 || position >= m_options.size())
        return;
    // Every word offered follows the question: the one picked is the word the learner knew.
    if (!m_isAnswered && hasData())
        recordAnswer(m_dictbase->items->at(m_options.at(position)).name, true, Memory::Exercise::WordChain);
    CheckAnswer();
}

void DictSelChainController::redraw() {
    m_answerButtons.clear();
    for (int position = 0; position < m_options.size(); ++position) {
        const DictItem &item = m_dictbase->items->at(m_options[position]);
        QString caption;
        if (IsNoimage(item) && !QuizOption::captionSuppressed(item))
            caption = item.name;
        m_answerButtons.append(QVariant::fromValue(QuizOption::square(item, *this, position, caption)));
    }
    update();
}

QString DictSelChainController::task() const {
    return hasData() ? LocService::I()->Acc_TaskChainF(upperWord()) : QString();
}
