/*
 * Runs a deck of cards over a dictionary that is loaded asynchronously. Turns by button and by
 * timer both end in SetIndex(), which wraps the index, records the word as seen, speaks it and
 * redraws. Whether the timer runs is decided in syncAutoAdvance() from the play flag, the hold
 * flag and the closed state, so code that changes one of these flags has to call it afterwards.
 */
#include "modules/activities/dict_card/dict_card_controller.h"

#include "shared/card_face.h"

#include <QPointer>

namespace {
int g_autoAdvanceMs = 3000;
}

// Read once, in the constructor: a controller that already exists keeps its old period.
void DictCardController::setAutoAdvanceMs(int ms) {
    g_autoAdvanceMs = ms;
}

DictCardController::DictCardController(QObject *parent) : BaseController(parent) {
    m_autoAdvance.setInterval(g_autoAdvanceMs);
    connect(&m_autoAdvance, &QTimer::timeout, this, &DictCardController::Next);
}

void DictCardController::onInit() {
    initContent();
    _loadData();
}

void DictCardController::onClose() {
    // Cleared before the sync, so that syncAutoAdvance() takes its stop branch.
    m_isAutoPlay = false;
    syncAutoAdvance();
    if (m_tts)
        m_tts->stop();
}

QCoro::Task<> DictCardController::_loadData() {
    QPointer<DictCardController> self(this);
    auto reading = loadDictionary(m_contentName);
    std::optional<Dictbase> dict = co_await std::move(reading);
    // The controller may be destroyed while the dictionary loads, so `self` is tested before any
    // member is touched.
    if (!self || !dict)
        co_return;
    m_dictbase = std::move(dict);
    m_cards = CardFace::describeAll(m_dictbase->items.value_or(QList<DictItem>()), m_repo, m_tts);
    emit itemsChanged();
    beginQuestion();
    update();
    // Null for an empty dictionary, which then records nothing.
    if (const DictItem *first = itemAt(m_currentIndex))
        recordSeen(first->name, Memory::Exercise::FlashCards);
    PlayEn();
}

int DictCardController::count() const {
    return m_dictbase && m_dictbase->items ? static_cast<int>(m_dictbase->items->size()) : 0;
}

const DictItem *DictCardController::itemAt(int index) const {
    if (index < 0 || index >= count())
        return nullptr;
    return &m_dictbase->items->at(index);
}

void DictCardController::SetIndex(int index) {
    if (count() == 0)
        return;
    // The second addition and remainder handle negative indexes, since % keeps the sign in C++.
    // With 5 cards, -1 gives -1, then 4, then 4; index 5 gives 0.
    m_currentIndex = ((index % count()) + count()) % count();
    beginQuestion(); // each card is read whole to screen readers as it comes
    recordSeen(itemAt(m_currentIndex)->name, Memory::Exercise::FlashCards);
    PlayEn();
    update();
    // A card turned by hand starts the automatic period over.
    if (m_autoAdvance.isActive())
        m_autoAdvance.start();
}

void DictCardController::Next() {
    SetIndex(m_currentIndex + 1);
}

void DictCardController::Previous() {
    SetIndex(m_currentIndex - 1);
}

void DictCardController::AutoPlay() {
    m_isAutoPlay = !m_isAutoPlay;
    syncAutoAdvance();
    update();
}

void DictCardController::holdAutoAdvance(bool held) {
    if (m_held == held)
        return;
    m_held = held;
    syncAutoAdvance();
}

void DictCardController::syncAutoAdvance() {
    // start() on a running QTimer begins its period again, so releasing a hold gives the card a
    // full period.
    if (m_isAutoPlay && !m_held && !isClosed())
        m_autoAdvance.start();
    else
        m_autoAdvance.stop();
}

QString DictCardController::GetTranslate(int index) const {
    const DictItem *item = itemAt(index);
    return item ? CardFace::translationOf(*item, m_tts) : QString();
}

QCoro::Task<> DictCardController::PlayEn() {
    const DictItem *item = itemAt(m_currentIndex);
    if (!m_tts || !item)
        co_return;
    QPointer<DictCardController> self(this);
    auto speaking = m_tts->playEn(item->name);
    co_await std::move(speaking);
    // Members are reached only through `self` here, as the controller may be gone once the speech
    // ends.
    if (self)
        self->update();
}

QCoro::Task<> DictCardController::PlayNat() {
    const DictItem *item = itemAt(m_currentIndex);
    if (!m_tts || !item)
        co_return;
    auto speaking = m_tts->playTranslate(item->translates);
    co_await std::move(speaking);
}

QString DictCardController::task() const {
    // The card in front, read whole whenever the deck turns.
    const DictItem *item = count() > 0 ? itemAt(m_currentIndex) : nullptr;
    if (!item)
        return {};
    const CardFace face = CardFace::describe(*item, m_repo, m_tts);
    QStringList parts{face.name};
    if (!face.transcription.isEmpty())
        parts << face.transcription;
    // Trimmed for the test because a word without a Russian translation yields a single space,
    // which would leave a stray comma at the end.
    if (!face.translation.trimmed().isEmpty())
        parts << face.translation;
    return parts.join(QStringLiteral(", "));
}
