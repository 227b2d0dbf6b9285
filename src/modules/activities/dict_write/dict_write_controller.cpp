#include "modules/activities/dict_write/dict_write_controller.h"

#include "core/ext/random_draw.h"
#include "core/services/loc_service.h"
#include "shared/quiz/quiz_option.h"
#include "shared/quiz/tile_face.h"

DictWriteController::DictWriteController(QObject *parent)
    : DictBaseController(parent), m_picture(QVariant::fromValue(QuizOption())) {}

QCoro::Task<> DictWriteController::onFinishLoad() {
    m_isTextBlurred = m_dictbase->isBlur;
    MoveNext();
    co_return;
}

void DictWriteController::MoveNext() {
    m_isAnswered = false;
    if (!hasData())
        return;
    const std::optional<int> drawn = drawQuestion(m_lastIndex);
    if (!drawn)
        return;
    m_lastIndex = *drawn;
    m_currentIndex = m_lastIndex;
    const DictItem &word = m_dictbase->items->at(m_currentIndex);
    m_expected = AnswerLetter::splitSpelling(word.nameAnswer.value_or(word.name));
    m_letters.clear();
    for (const QString &text : std::as_const(m_expected))
        m_letters.append(AnswerLetter(text));
    RandomDraw::shuffle(m_letters);
    m_answerText.clear();
    m_typed.clear();
    redraw();
    PlayEn();
}

QCoro::Task<> DictWriteController::CheckAnswer(int position) {
    if (m_isAnswered || position < 0 || position >= m_letters.size() || m_letters[position].isUsed ||
        m_expected.isEmpty())
        co_return;
    m_typed.clear();
    AnswerLetter &tile = m_letters[position];
    if (tile.text != m_expected.first()) {
        // The tile stays where it is and the same text is still expected.
        recordAnswer(currentItem()->name, false, Memory::Exercise::LetterWriting);
        auto showing = showWrong(Scoring::AtOnce);
        co_await std::move(showing);
        co_return;
    }
    tile.isUsed = true;
    m_answerText += tile.text + m_dictbase->separator;
    m_expected.removeFirst();
    if (!m_expected.isEmpty()) {
        redraw();
        co_return;
    }
    // Placed during a red mark, the last tile completes the word by itself: the mark's own end
    // only takes the red mark away.
    recordAnswer(currentItem()->name, true, Memory::Exercise::LetterWriting);
    auto showing = showRight(Scoring::AtOnce);
    co_await std::move(showing);
}

bool DictWriteController::typeCharacter(const QString &character) {
    if (character.isEmpty() || !character.at(0).isPrint() || m_expected.isEmpty() || m_isAnswered)
        return false;
    const QString typed = m_typed + character.toUpper();
    const QString &next = m_expected.first();
    if (next.startsWith(typed) && next != typed) {
        m_typed = typed;
        return true;
    }
    // The tile that text names: the expected one when it is complete, else any unused tile that
    // reads so (a wrong tile), else the learner typed a letter no tile holds, which is wrong too.
    int position = -1;
    for (int i = 0; i < m_letters.size() && position < 0; ++i) {
        if (!m_letters[i].isUsed && m_letters[i].text == typed)
            position = i;
    }
    m_typed.clear();
    if (position >= 0) {
        CheckAnswer(position);
    } else {
        recordAnswer(currentItem()->name, false, Memory::Exercise::LetterWriting);
        showWrong(Scoring::AtOnce);
    }
    return true;
}

void DictWriteController::skipWord() {
    if (hasNoTiles())
        MoveNext();
}

void DictWriteController::redraw() {
    m_tileFaces = TileFace::describeAll(m_letters);
    m_picture = QVariant::fromValue(QuizOption());
    if (const DictItem *word = currentItem()) {
        QuizOption panel = QuizOption::panel(*word, *this, 250);
        // A word without a picture shows its answer text in the picture's place, which here is the
        // very text to spell ("2nd" over the tiles 2, N, D): it shows its translation instead, or
        // nothing, so the picture never gives the answer away.
        const auto letters = [](const QString &text) {
            return AnswerLetter::splitSpelling(text.simplified()).join(QString()).toUpper();
        };
        const QString spelling = letters(word->nameAnswer.value_or(word->name));
        const auto spelt = [&](const QString &text) { return letters(text) == spelling; };
        if (!panel.caption.isEmpty() && spelt(panel.caption)) {
            const QString translation = GetTranslation(*word).value_or(QString()).trimmed();
            panel.caption = spelt(translation) ? QString() : translation;
        }
        m_picture = QVariant::fromValue(panel);
    }
    update();
}

QString DictWriteController::task() const {
    return hasData() ? LocService::I()->Acc_TaskSpellF(askedWord()) : QString();
}
