/*
 * Runs the shared part of activities over one inline set. onInit starts loadData, which reads the
 * set, derives title and star step from it and then lets onFinishLoad prepare the activity before
 * the view is refreshed. Playback finds its words through currentItem, so it does nothing while
 * m_currentIndex points at no item.
 */
#include "core/base/inlinebase_controller.h"

#include "core/services/loc_service.h"
#include "data/models/shown_name.h"

#include <QPointer>

InlineBaseController::InlineBaseController(QObject *parent) : BaseController(parent) {}

void InlineBaseController::onInit() {
    BaseController::onInit();
    initContent();
    loadData();
}

void InlineBaseController::onClose() {
    if (m_tts)
        m_tts->stop();
}

QCoro::Task<> InlineBaseController::loadData() {
    QPointer<InlineBaseController> self(this);
    auto reading = loadDocument<Inlinebase>(m_contentName, &WordlaneLevelsRepo::getInline);
    std::optional<Inlinebase> set = co_await std::move(reading);
    // A failed read leaves the loading state as it was and prepares nothing.
    if (!self || !set)
        co_return;
    m_inlineSet = std::move(set);
    // A set without a name has an empty title.
    m_title = shownName(m_inlineSet->name, m_inlineSet->name_ru, LocService::isRussian());
    // A missing minQuiz is passed on as no value rather than as zero, leaving that case to
    // starStepFor.
    m_starStep = starStepFor(m_inlineSet->minQuiz ? std::optional<double>(*m_inlineSet->minQuiz) : std::nullopt);
    m_isLoading = false;
    auto preparing = onFinishLoad();
    co_await std::move(preparing);
    // The screen may have closed or the controller gone during the preparation, so both are
    // checked before refreshing.
    if (!self || isClosed())
        co_return;
    update();
}

const InlineItem *InlineBaseController::currentItem() const {
    // itemCount is 0 until the items exist, so an index that passes also makes the dereference
    // below valid.
    if (m_currentIndex < 0 || m_currentIndex >= itemCount())
        return nullptr;
    return &m_inlineSet->items->at(m_currentIndex);
}

int InlineBaseController::itemCount() const {
    return m_inlineSet && m_inlineSet->items ? static_cast<int>(m_inlineSet->items->size()) : 0;
}

QCoro::Task<> InlineBaseController::PlayEn() {
    const InlineItem *item = currentItem();
    if (!m_tts || !item)
        co_return;
    auto speaking = m_tts->playEn(item->name);
    co_await std::move(speaking);
}

QCoro::Task<> InlineBaseController::PlayNat() {
    const InlineItem *item = currentItem();
    if (!m_tts || !item)
        co_return;
    auto speaking = m_tts->playTranslate(item->translates);
    co_await std::move(speaking);
}
