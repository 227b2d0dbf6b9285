/*
 * Runs an exercise in which the learner fills the gaps of a phrase with tiles. MoveNext() builds
 * the tiles and the phrase elements from the current item, PickEl() chooses a tile, and CheckEl()
 * tries its text in a gap; the phrase counts as right once no element is left unsolved. Typed keys
 * gather in m_typed until they name a tile, which is then chosen through PickEl(). redraw()
 * rebuilds the faces of both lists, so it has to follow a change to either.
 */
#include "modules/activities/inline_simple/inline_simple_controller.h"

#include "core/ext/random_draw.h"
#include "core/ext/string_extensions.h"
#include "core/services/loc_service.h"
#include "shared/quiz/tile_face.h"

#include <QRegularExpression>

#include <algorithm>

PhraseElementFace PhraseElementFace::describe(const InlineElement &element) {
    PhraseElementFace face;
    face.isGap = element.drawType == InlineDrawElementType::InputEl;
    face.isSolved = element.isSolved;
    if (!face.isGap) {
        face.text = element.value;
        face.accessibleName = element.value;
    } else {
        // An empty gap keeps a width.
        face.text = element.answer.isEmpty() ? QStringLiteral("   ") : element.answer;
        face.background = element.isSolved ? QColor(0xFFC8E6C9) : QColor(0xFFFFFDE7);
        face.borderWidth = element.isSolved ? 0 : 1;
        // A gap keeps its name when filled (its word is read as its text, its state as checked).
        face.accessibleName = LocService::I()->Acc_Gap();
    }
    // For a gap the colour follows the answer rather than the value, so an open gap gives no hint
    // of the value by its colour.
    face.textColor = QColor::fromRgba(StringCasingExtension::toLetterColor(face.isGap ? element.answer : element.value));
    return face;
}

InlineSimpleController::InlineSimpleController(QObject *parent) : InlineBaseController(parent) {}

QCoro::Task<> InlineSimpleController::onFinishLoad() {
    MoveNext();
    co_return;
}

// Type 0 adds the numbers 0 to 10 and type 1 the letters A to Z, each set once however often the
// type occurs; another type adds its own name, repeats included. Types 0, 0 and 2 with the name
// "cat" give 12 tiles: eleven numbers and "cat". An item without answers gives no tiles, which
// hasNothingToFill() reports.
QList<AnswerLetter> InlineSimpleController::tilesFor(const InlineItem &item) {
    QList<AnswerLetter> tiles;
    bool numbers = false;
    bool letters = false;
    for (const Answers &answer : item.answers.value_or(QList<Answers>())) {
        if (answer.answerType == 0) {
            // std::exchange returns the former value, so the test passes only the first time.
            if (!std::exchange(numbers, true)) {
                for (int n = 0; n <= 10; ++n)
                    tiles.append(AnswerLetter(QString::number(n)));
            }
        } else if (answer.answerType == 1) {
            if (!std::exchange(letters, true)) {
                for (char16_t c = u'A'; c <= u'Z'; ++c)
                    tiles.append(AnswerLetter(QString(QChar(c))));
            }
        } else {
            tiles.append(AnswerLetter(answer.name));
        }
    }
    return tiles;
}

void InlineSimpleController::MoveNext() {
    m_isAnswered = false;
    if (!hasData())
        return;
    const int n = itemCount();
    if (m_inlineSet->isRandom) {
        m_lastIndex = RandomDraw::otherThan(n, m_lastIndex);
        m_currentIndex = m_lastIndex;
    } else {
        // In order and round again: three phrases run 0, 1, 2, 0.
        m_currentIndex = m_currentIndex >= n - 1 ? 0 : m_currentIndex + 1;
    }
    const InlineItem &item = *currentItem();
    m_tiles = tilesFor(item);
    m_elements = InlineElement::parseMask(item.taskMask);
    beginQuestion();
    // A tile of the phrase before is no choice here: a gap tapped before a tile of this phrase is
    // chosen is no try.
    m_selectedPosition = -1;
    m_selectedText.reset();
    m_typed.clear();
    // The two signals enclose the change: phraseChanging goes out before redraw() replaces the
    // faces, phraseChanged after it.
    emit phraseChanging();
    PlayEn();
    redraw();
    emit phraseChanged();
}

void InlineSimpleController::PickEl(int position) {
    // Picking the chosen tile again has to end here, since the lines below would select it and
    // then clear it as the former choice.
    if (m_isAnswered || position < 0 || position >= m_tiles.size() || position == m_selectedPosition)
        return;
    m_tiles[position].isSelected = true;
    if (m_selectedPosition >= 0)
        m_tiles[m_selectedPosition].isSelected = false;
    m_selectedPosition = position;
    // CheckEl() does not clear the choice, so the same tile can be tried in one gap after another.
    m_selectedText = m_tiles[position].text;
    redraw();
}

QCoro::Task<> InlineSimpleController::CheckEl(int index) {
    // Without a chosen tile, or on a solved element, a tap is no try and records nothing.
    if (m_isAnswered || !m_selectedText || index < 0 || index >= m_elements.size() || m_elements[index].isSolved)
        co_return;
    // Each wrong try is recorded at once, a right one only when it completes the phrase: two gaps
    // filled with one mistake on the way give one false record and one true.
    if (!m_elements[index].Solve(m_selectedText)) {
        recordAnswer(phraseText(), false, Memory::Exercise::PhraseGaps, Memory::Kind::Phrase);
        auto showing = showWrong(Scoring::AtOnce);
        co_await std::move(showing);
        co_return;
    }
    // Text parts are tested too, so completing a phrase relies on their isSolved being true.
    const bool solved = std::all_of(m_elements.cbegin(), m_elements.cend(),
                                    [](const InlineElement &element) { return element.isSolved; });
    if (!solved) {
        redraw();
        co_return;
    }
    recordAnswer(phraseText(), true, Memory::Exercise::PhraseGaps, Memory::Kind::Phrase);
    auto showing = showRight(Scoring::AtOnce);
    co_await std::move(showing);
}

bool InlineSimpleController::typeCharacter(const QString &character) {
    // False means the key was not used here, as with a space or a control key.
    if (character.isEmpty() || !character.at(0).isPrint() || character == QLatin1String(" ") || m_tiles.isEmpty())
        return false;
    const auto startsWith = [this](const QString &typed) {
        return std::any_of(m_tiles.cbegin(), m_tiles.cend(), [&typed](const AnswerLetter &tile) {
            return tile.text.startsWith(typed, Qt::CaseInsensitive);
        });
    };
    // With the tiles 0 to 10, "1" picks the tile 1 and stays in m_typed; a "0" after it makes "10"
    // and picks that tile. A "5" next would make "105", which begins no tile, so typing starts
    // again from "5".
    QString typed = m_typed + character;
    if (!startsWith(typed))
        typed = character; // a new tile begins
    if (!startsWith(typed)) {
        m_typed.clear();
        return true; // no tile reads so: the key is spent, nothing is picked
    }
    m_typed = typed;
    for (int i = 0; i < m_tiles.size(); ++i) {
        // Case is ignored, and of tiles that read the same the first is picked.
        if (m_tiles[i].text.compare(typed, Qt::CaseInsensitive) == 0) {
            PickEl(i);
            break;
        }
    }
    return true;
}

void InlineSimpleController::skipPhrase() {
    // A phrase that can still be filled is not skipped.
    if (hasNothingToFill())
        MoveNext();
}

QString InlineSimpleController::upperPhrase() const {
    const InlineItem *item = currentItem();
    return item ? item->name.toUpper() : QString();
}

bool InlineSimpleController::hasNothingToFill() const {
    if (!hasData() || m_isAnswered)
        return false;
    const bool hasGap = std::any_of(m_elements.cbegin(), m_elements.cend(), [](const InlineElement &element) {
        return element.drawType == InlineDrawElementType::InputEl;
    });
    // Without a gap or without tiles the learner could never complete the phrase. After an answer
    // the result is false, so the way on is not offered while the mark is shown.
    return !hasGap || m_tiles.isEmpty();
}

void InlineSimpleController::redraw() {
    m_tileFaces = TileFace::describeAll(m_tiles);
    m_elementFaces.clear();
    for (const InlineElement &element : std::as_const(m_elements))
        m_elementFaces.append(QVariant::fromValue(PhraseElementFace::describe(element)));
    update();
}

// Joins the values, gaps included, whatever has been filled in so far, so right and wrong tries
// are recorded under the same text.
QString InlineSimpleController::phraseText() const {
    QString text;
    for (const InlineElement &element : m_elements)
        text += element.value;
    return text;
}

QString InlineSimpleController::task() const {
    // The phrase as it stands: a gap still open is said as "gap", a filled one as its word.
    QString text;
    for (const InlineElement &element : m_elements) {
        if (element.drawType != InlineDrawElementType::InputEl)
            text += element.value;
        else if (element.isSolved)
            text += element.answer;
        else
            text += QStringLiteral(" %1 ").arg(LocService::I()->Acc_Gap().toLower());
    }
    // No space before the punctuation that follows a gap: "Good gap!".
    static const QRegularExpression beforePunctuation(QStringLiteral(" ([,.!?;:])"));
    // simplified() comes first, as a gap brings its own spaces: "Good " with an open gap and "!"
    // gives "Good  gap !", then "Good gap !", and the pattern removes the last space.
    return text.simplified().replace(beforePunctuation, QStringLiteral("\\1"));
}
