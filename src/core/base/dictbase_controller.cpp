/*
 * Runs the shared part of a quiz over one dictionary. onInit settles whether the words come from a
 * review round given as the route's argument or from a document to be read, and loadData stores
 * them in m_dictbase before onFinishLoad prepares the first question. After that, display and
 * playback reach the current word through m_currentIndex, and drawQuestion picks the index of the
 * next one.
 */
#include "core/base/dictbase_controller.h"

#include "core/ext/random_draw.h"
#include "core/memory/learning_memory.h"
#include "core/memory/word_key.h"
#include "core/navigation/navigator.h"
#include "core/services/config_service.h"
#include "core/services/loc_service.h"
#include "data/models/shown_name.h"
#include "data/providers/content_paths.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

DictBaseController::DictBaseController(QObject *parent) : BaseController(parent) {}

void DictBaseController::onInit() {
    BaseController::onInit();
    initContent();
    // The round has to be stored before loadData runs, since loadData chooses its path by m_round.
    if (argument().canConvert<ReviewRound>()) {
        m_round = argument().value<ReviewRound>();
        m_contentName = m_round->dictionary.name;
    }
    loadData();
}

void DictBaseController::onClose() {
    if (m_tts)
        m_tts->stop();
}

QCoro::Task<> DictBaseController::onFinishLoad() {
    MoveNext();
    co_return;
}

QCoro::Task<> DictBaseController::loadData() {
    // The controller can be destroyed while a wait is pending; self then turns null and no member
    // may be touched.
    QPointer<DictBaseController> self(this);
    if (m_round) {
        m_dictbase = m_round->dictionary;
        m_title = shownName(m_dictbase->name, m_dictbase->name_ru, LocService::isRussian());
        m_starStep = starStepFor(m_dictbase->minQuizNumber());
        m_isLoading = false;
        auto preparing = onFinishLoad();
        co_await std::move(preparing);
        if (self)
            update();
        co_return;
    }
    auto reading = loadDictionary(m_contentName);
    std::optional<Dictbase> dict = co_await std::move(reading);
    if (!self || !dict)
        co_return;
    m_dictbase = std::move(dict);
    auto preparing = onFinishLoad();
    co_await std::move(preparing);
    if (!self)
        co_return;
    update();
}

// A 1000 by 600 window is landscape: room is min(600, 700) = 600 and the side (600 - 40) * 0.4 =
// 224. Room below 40 gives 0. The tiny addition before the floor keeps a product that rounding
// left just under a whole number from losing a pixel.
int DictBaseController::optionSide(qreal windowWidth, qreal windowHeight) {
    const bool landscape = windowWidth > windowHeight;
    const qreal room = std::min(windowHeight, landscape ? windowWidth - 300 : windowWidth);
    const qreal side = std::clamp((room - 40) * 0.4, 0.0, 350.0);
    return static_cast<int>(std::floor(side + 1e-9));
}

const DictItem *DictBaseController::currentItem() const {
    if (m_currentIndex < 0 || m_currentIndex >= itemCount())
        return nullptr;
    return &m_dictbase->items->at(m_currentIndex);
}

int DictBaseController::itemCount() const {
    return m_dictbase && m_dictbase->items ? static_cast<int>(m_dictbase->items->size()) : 0;
}

QString DictBaseController::upperWord() const {
    const DictItem *item = currentItem();
    return item ? item->name.toUpper() : QString();
}

void DictBaseController::ToggleTextBlur() {
    m_isTextBlurred = !m_isTextBlurred;
    update();
}

QString DictBaseController::askedWord() const {
    return m_isTextBlurred ? LocService::I()->Acc_HiddenWord() : upperWord();
}

bool DictBaseController::IsNoimage(const DictItem &item) {
    if (item.bg)
        return false;
    if (!item.image)
        return true;
    return isFakePicturePath(*item.image);
}

QString DictBaseController::NoimageTxt(const DictItem &item) const {
    if (!IsNoimage(item))
        return {};
    if (item.nameAnswer && !item.nameAnswer->isEmpty())
        return *item.nameAnswer;
    const std::optional<QString> translation = GetTranslation(item);
    if (!translation || translation->isEmpty())
        return item.name;
    return *translation;
}

std::optional<QString> DictBaseController::GetTranslation(const DictItem &item) const {
    if (!m_tts)
        return std::nullopt;
    return TtsService::findTranslate(item.translates);
}

QCoro::Task<> DictBaseController::PlayEn() {
    const DictItem *item = currentItem();
    if (!m_tts || !item)
        co_return;
    auto speaking = m_tts->playEn(item->name);
    co_await std::move(speaking);
}

QCoro::Task<> DictBaseController::PlayNat() {
    const DictItem *item = currentItem();
    if (!m_tts || !item)
        co_return;
    auto speaking = m_tts->playTranslate(item->translates);
    co_await std::move(speaking);
}

// The item is taken by value so that the coroutine keeps its own copy while the speech lasts.
QCoro::Task<> DictBaseController::PlayEnItem(DictItem item) {
    if (!m_tts)
        co_return;
    auto speaking = m_tts->playEn(item.name);
    co_await std::move(speaking);
}

std::optional<int> DictBaseController::drawQuestion(int last) {
    beginQuestion();
    if (m_round) {
        // The round's order decides here and last is ignored: with three words asked, three calls
        // return them in turn and the fourth ends the round.
        if (m_roundPosition < m_round->asked.size())
            return m_round->asked.at(m_roundPosition++);
        *m_round->finished = true;
        // Going back waits for the event loop, so the caller first gets its empty result. By then
        // the screen may have closed or another may be in front, hence the check; the timer is
        // dropped if the controller is destroyed.
        QTimer::singleShot(0, this, [this] {
            if (!isClosed() && Navigator::instance()->currentController() == this)
                Navigator::instance()->back();
        });
        return std::nullopt;
    }
    const int count = itemCount();
    // With fewer than two words the search below could skip the only one and leave nothing to pick
    // from.
    if (!m_memory || !m_memory->isReady() || !ConfigService::I()->IsWeakFirst() || count < 2)
        return RandomDraw::otherThan(count, last);
    const qint64 now = LearningMemory::now();
    QList<int> weakest;
    double lowest = 2.0;
    for (int i = 0; i < count; ++i) {
        if (i == last)
            continue;
        const double recall = m_memory->recall(wordKey(m_dictbase->items->at(i).name), now);
        if (recall < lowest) {
            lowest = recall;
            weakest.clear();
        }
        // Ties are collected, and a lower recall has already emptied the list. Recalls of 0.7,
        // 0.4, 0.4 and 0.9 with last = 3 leave indexes 1 and 2 to draw from; with last = 1 only
        // index 2 remains.
        if (recall == lowest)
            weakest.append(i);
    }
    return RandomDraw::pick(weakest);
}
