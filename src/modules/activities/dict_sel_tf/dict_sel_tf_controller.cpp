#include "dict_sel_tf_controller.h"

#include "quiz_option.h"
#include "random_draw.h"

#include <QPointer>

DictSelTfController::DictSelTfController(QObject *parent)
    : DictBaseController(parent), m_picture(QVariant::fromValue(QuizOption())) {}

QCoro::Task<> DictSelTfController::onFinishLoad() {
    // The first pair is word 0 with its own picture, as the fields start; only its panel is drawn.
    redraw();
    co_return;
}

void DictSelTfController::MoveNext() {
    m_isAnswered = false;
    if (!m_dictbase || !m_dictbase->items || m_dictbase->items->isEmpty())
        return;
    const int shown = RandomDraw::otherThan(itemCount(), m_lastIndex);
    m_lastIndex = shown;
    const int other = RandomDraw::below(itemCount());
    m_currentIndex = shown;
    m_pictureIndex = RandomDraw::below(2) == 0 ? other : shown;
    redraw();
    PlayEn();
}

QCoro::Task<> DictSelTfController::CheckAnswer(bool yes) {
    QPointer<DictSelTfController> self(this);
    if (m_isAnswered || !hasData())
        co_return;
    if (yes == isTrue()) {
        m_isAnswered = true;
        ++m_rightCount;
        redraw();
        auto marking = waitMark();
        co_await std::move(marking);
        if (!self || isClosed())
            co_return;
        MoveNext();
        co_return;
    }
    m_rightCount = 0;
    m_isWrong = true;
    redraw();
    auto marking = waitMark();
    co_await std::move(marking);
    if (!self || isClosed())
        co_return;
    m_isWrong = false;
    redraw();
}

void DictSelTfController::redraw() {
    m_picture = QVariant::fromValue(QuizOption());
    if (m_pictureIndex >= 0 && m_pictureIndex < itemCount()) {
        const DictItem &item = m_dictbase->items->at(m_pictureIndex);
        const QString caption = IsNoimage(item) ? NoimageTxt(item) : QString();
        QuizOption option = QuizOption::picture(item, *this, 0x00000000, 0, caption, QString());
        option.captionSize = 20;
        option.boxWidth = 250;
        option.boxHeight = 250;
        m_picture = QVariant::fromValue(option);
    }
    update();
}
