/*
 * Plays rounds of pairing words with pictures. MoveNext() draws dictionary indexes into two lists
 * with the same members in different orders; SelectQuestion() marks one word as chosen, and
 * CheckAnswer() compares a picture's index with it. The chosen and matched marks live on the
 * dictionary's own items, while m_selectedWord repeats the choice as an index, so the two must
 * change together. After a change of marks redraw() rebuilds both button lists from the items, and
 * the view's positions are turned back into indexes by selectWordAt() and choosePictureAt().
 */
#include "modules/activities/dict_match/dict_match_controller.h"

#include "core/ext/random_draw.h"
#include "core/services/loc_service.h"
#include "shared/quiz/quiz_option.h"

#include <QPointer>

#include <algorithm>
#include <numeric>

namespace {
const QColor MatchedBorder(0xFF4CAF50);
const QColor SelectedBorder(0xFF9E9E9E);
constexpr int BorderWidth = 4;
} // namespace

DictMatchController::DictMatchController(QObject *parent) : DictBaseController(parent) {}

// The pointer leads into the dictionary's own list, so marks set through it last beyond the round.
// Null for an index out of range, which includes the -1 that stands for no chosen word.
DictItem *DictMatchController::word(int wordIndex) {
    if (wordIndex < 0 || wordIndex >= itemCount())
        return nullptr;
    return &(*m_dictbase->items)[wordIndex];
}

const DictItem *DictMatchController::word(int wordIndex) const {
    if (wordIndex < 0 || wordIndex >= itemCount())
        return nullptr;
    return &m_dictbase->items->at(wordIndex);
}

bool DictMatchController::isMatched(int wordIndex) const {
    const DictItem *item = word(wordIndex);
    return item && item->isMatched;
}

bool DictMatchController::isSelected(int wordIndex) const {
    const DictItem *item = word(wordIndex);
    return item && item->isSelected;
}

QString DictMatchController::prompt() const {
    return m_promptsPicture ? LocService::I()->Level_ChoosePic() : LocService::I()->Level_ChooseWord();
}

void DictMatchController::MoveNext() {
    m_isAnswered = false;
    m_promptsPicture = false;
    if (!m_dictbase || !m_dictbase->items)
        return;
    m_pictures.clear();
    m_words.clear();
    m_selectedWord = -1;
    beginQuestion();
    // Four different words, each drawn uniformly from those not drawn yet; a smaller dictionary
    // gives a round of all its words.
    QList<int> left(itemCount());
    // `left` starts as 0, 1, 2 and so on, and takeAt() removes what it returns, so no index comes
    // twice. From 0 to 5, drawing place 2 gives word 2; drawing place 2 again gives word 3.
    std::iota(left.begin(), left.end(), 0);
    while (m_words.size() < RoundSize && !left.isEmpty()) {
        const int index = left.takeAt(RandomDraw::below(static_cast<int>(left.size())));
        DictItem *item = word(index);
        // The item may still carry marks from an earlier round; left in place, the word would
        // appear already matched or chosen.
        item->isMatched = false;
        item->isSelected = false;
        m_pictures.append(index);
        m_words.append(index);
    }
    // Shuffled separately, so that a word's place in one column tells nothing about its picture's
    // place in the other.
    RandomDraw::shuffle(m_pictures);
    RandomDraw::shuffle(m_words);
    redraw();
}

QCoro::Task<> DictMatchController::SelectQuestion(int wordIndex) {
    DictItem *chosen = word(wordIndex);
    // An index can be valid in the dictionary and still not belong to this round.
    if (!chosen || !m_words.contains(wordIndex))
        co_return;
    // The word is chosen at once: a learner who presses its picture while it is still being
    // spoken answers for this word. Speaking it is only feedback.
    if (!chosen->isSelected) {
        // Null for the first choice of a round, when there is no mark to take back. Pressing the
        // word already chosen skips this block and only speaks it again.
        if (DictItem *previous = word(m_selectedWord))
            previous->isSelected = false;
        chosen->isSelected = true;
        m_selectedWord = wordIndex;
        m_promptsPicture = true;
        redraw();
    }
    auto speaking = PlayEnItem(*chosen);
    co_await std::move(speaking);
}

QCoro::Task<> DictMatchController::CheckAnswer(int wordIndex) {
    if (m_isAnswered || !m_pictures.contains(wordIndex))
        co_return;
    // With no word chosen m_selectedWord is -1, which equals no picture's index, so that press
    // lands here too but records no miss.
    if (wordIndex != m_selectedWord) {
        // No word chosen, or another one: the choice stays for another try, and the word chosen
        // was missed.
        if (const DictItem *chosen = word(m_selectedWord))
            recordAnswer(chosen->name, false, Memory::Exercise::Matching);
        auto showing = showWrong(Scoring::AfterMark);
        co_await std::move(showing);
        co_return;
    }
    word(wordIndex)->isMatched = true;
    recordAnswer(word(wordIndex)->name, true, Memory::Exercise::Matching);
    announce(LocService::I()->Acc_MatchedF(word(wordIndex)->name.toUpper()));
    // The pair is done, so the prompt goes back to asking for a word.
    m_promptsPicture = false;
    // Checking the pictures is enough for both columns, as they hold the same indexes.
    const bool roundDone =
        std::all_of(m_pictures.cbegin(), m_pictures.cend(), [this](int index) { return isMatched(index); });
    if (!roundDone) {
        redraw();
        co_return;
    }
    auto showing = showRight(Scoring::AfterMark);
    co_await std::move(showing);
}

void DictMatchController::selectWordAt(int position) {
    if (position >= 0 && position < m_words.size())
        SelectQuestion(m_words.at(position));
}

void DictMatchController::choosePictureAt(int position) {
    if (position >= 0 && position < m_pictures.size())
        CheckAnswer(m_pictures.at(position));
}

void DictMatchController::speakChosen() {
    if (const DictItem *item = word(m_selectedWord))
        PlayEnItem(*item);
}

void DictMatchController::translateChosen() {
    const DictItem *item = word(m_selectedWord);
    if (item && m_tts)
        m_tts->playTranslate(item->translates);
}

void DictMatchController::redraw() {
    m_wordButtons.clear();
    for (int position = 0; position < m_words.size(); ++position) {
        // Dereferenced unchecked: MoveNext() fills both lists only with indexes below itemCount().
        // Replacing the dictionary without a new round would break this.
        const DictItem &item = *word(m_words[position]);
        QuizOption option;
        option.position = position;
        option.upperName = item.name.toUpper();
        option.caption = option.upperName;
        option.captionSize = 18;
        option.boxWidth = 150;
        option.boxHeight = 100;
        option.background = Qt::white;
        option.keyHint = QString::number(position + 1);
        option.borderWidth = BorderWidth;
        // Matched is tested first because a word keeps its chosen mark after its match until
        // another word is picked.
        option.borderColor = item.isMatched    ? MatchedBorder
                             : item.isSelected ? SelectedBorder
                                               : QColor(Qt::transparent);
        // The name stays while the learner works on the button; being chosen or matched are states.
        option.accessibleName = item.name;
        option.isChosen = item.isSelected;
        option.isMatched = item.isMatched;
        m_wordButtons.append(QVariant::fromValue(option));
    }
    m_pictureButtons.clear();
    for (int position = 0; position < m_pictures.size(); ++position) {
        const DictItem &item = *word(m_pictures[position]);
        const bool noImage = IsNoimage(item);
        QString caption;
        if (!QuizOption::captionSuppressed(item))
            caption = noImage ? NoimageTxt(item) : item.nameAnswer.value_or(QString());
        // Pictures take letters as key hints, A for position 0 to D for position 3, while the
        // words take numbers from 1.
        QuizOption option =
            QuizOption::picture(item, *this, 0xFFFFFFFF, position, caption, QString(QChar(u'A' + position)));
        // A caption that stands in for a missing picture gets smaller type and a wider box.
        option.captionSize = noImage ? 25 : 35;
        option.boxWidth = noImage ? 150 : 100;
        option.boxHeight = 100;
        option.borderWidth = BorderWidth;
        option.borderColor = item.isMatched ? MatchedBorder : QColor(Qt::transparent);
        option.isMatched = item.isMatched;
        m_pictureButtons.append(QVariant::fromValue(option));
    }
    update();
}

QString DictMatchController::task() const {
    return hasData() ? LocService::I()->Acc_TaskMatch() : QString();
}
