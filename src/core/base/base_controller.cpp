/*
 * Carries an activity from its route argument to its marked answers. initContent picks up the
 * services and the content name, loadDictionary fills the title and star step, and beginQuestion
 * opens each question whose answers recordAnswer grades for the learning memory. showRight and
 * showWrong keep the run of right answers that rating divides by the star step. They and
 * loadDictionary are coroutines, so the controller may be gone when they resume and is checked
 * before its members are touched.
 */
#include "core/base/base_controller.h"

#include "core/ext/logging.h"

#include "core/ext/one_shot.h"
#include "core/memory/learning_memory.h"
#include "core/memory/review_round.h"
#include "core/memory/word_key.h"
#include "core/navigation/navigator.h"
#include "core/registry/service_registry.h"
#include "core/services/loc_service.h"
#include "core/services/tts_service.h"
#include "data/models/shown_name.h"
#include "data/providers/wordlane_levels_repo.h"

#include <algorithm>
#include <cmath>

BaseController::BaseController(QObject *parent) : ScreenController(parent) {}

namespace {
// One value for all controllers; a change reaches only marks whose wait starts later.
int g_markMs = 1000;
}

void BaseController::setMarkMs(int ms) {
    g_markMs = ms;
}

std::chrono::milliseconds BaseController::markSpan() {
    return std::chrono::milliseconds(g_markMs);
}

QCoro::Task<> BaseController::waitMark() {
    auto sleeping = sleepWithin(this, markSpan());
    co_await std::move(sleeping);
}

// Not capped at one star: 3 right answers with a step of 2 give 1.5.
double BaseController::rating() const {
    if (m_starStep <= 0)
        return 0.0;
    return static_cast<double>(m_rightCount) / m_starStep;
}

QCoro::Task<> BaseController::onFinishLoad() {
    co_return;
}

int BaseController::starStepFor(std::optional<double> minQuiz) {
    // A document may hold any number: one beyond what an int holds once rounded has no defined
    // result, so the value is held to a range no lesson reaches (a step of 0 gives no star).
    const double quiz = std::clamp(minQuiz.value_or(10.0), 0.0, 1e6);
    // A minQuiz of 12.5 gives 2.5 and so a step of 3; 2 gives 0.4 and so a step of 0.
    return static_cast<int>(std::lround(quiz / 5.0));
}

QCoro::Task<> BaseController::showRight(Scoring scoring) {
    QPointer<BaseController> self(this);
    m_isAnswered = true;
    if (scoring == Scoring::AtOnce)
        ++m_rightCount;
    redraw();
    auto marking = waitMark();
    co_await std::move(marking);
    // The guard comes first, since isClosed() may only be called on a living controller. Leaving
    // here also drops a point that was due after the mark.
    if (!self || isClosed())
        co_return;
    if (scoring == Scoring::AfterMark)
        ++m_rightCount;
    MoveNext();
}

QCoro::Task<> BaseController::showWrong(Scoring scoring) {
    QPointer<BaseController> self(this);
    m_isWrong = true;
    if (scoring == Scoring::AtOnce)
        m_rightCount = 0;
    redraw();
    auto marking = waitMark();
    co_await std::move(marking);
    if (!self || isClosed())
        co_return;
    m_isWrong = false;
    if (scoring == Scoring::AfterMark)
        m_rightCount = 0;
    // The question stays up for another try: unlike showRight, nothing here moves on.
    redraw();
}

void BaseController::initContent() {
    auto &registry = ServiceRegistry::global();
    m_repo = registry.findIfRegistered<WordlaneLevelsRepo>();
    m_tts = registry.findIfRegistered<TtsService>();
    m_memory = registry.findIfRegistered<LearningMemory>();
    // A review round names no content: its dictionary comes with it.
    if (!argument().canConvert<ReviewRound>())
        m_contentName = contentNameFrom(argument());
}

// The name is taken by value so that the coroutine keeps its own copy across the wait.
QCoro::Task<std::optional<Dictbase>> BaseController::loadDictionary(QString name) {
    QPointer<BaseController> self(this);
    auto reading = loadDocument<Dictbase>(name, &WordlaneLevelsRepo::getDict);
    std::optional<Dictbase> dict = co_await std::move(reading);
    if (!self || !dict)
        co_return std::nullopt;
    m_title = shownName(dict->name, dict->name_ru, LocService::isRussian());
    m_starStep = starStepFor(dict->minQuizNumber());
    // No update is sent here; the view learns of the title, step and loading state with the
    // caller's next one.
    m_isLoading = false;
    co_return dict;
}

QString BaseController::contentNameFrom(const QVariant &argument) {
    if (!argument.isValid() || argument.isNull())
        return DefaultContentName;
    // Only an actual QString counts, with no conversion: the number 5 gives an empty name, and an
    // empty text stays empty instead of becoming the default.
    if (argument.typeId() == QMetaType::QString)
        return argument.toString();
    qCDebug(lcActivities) << "The route argument is not a content name:" << argument;
    return {};
}

void BaseController::leaveWithLoadError(const std::optional<QString> &contentName) {
    QString message = QStringLiteral("Can not load required resource");
    if (contentName)
        message += QStringLiteral(": ") + *contentName;
    auto *nav = Navigator::instance();
    nav->back();
    nav->showSnackbar(QStringLiteral("Error"), message);
}

// Must run for each new question: otherwise a word missed earlier would still be graded Hard when
// answered right at once.
void BaseController::beginQuestion() {
    m_questionClock.start();
    m_missed.clear();
    ++m_questionCount;
}

void BaseController::announce(const QString &text) {
    m_announcement = text;
    ++m_announcementCount;
    emit announced();
}

// CAT answered wrong, wrong, then right is recorded as Again, not at all, then Hard.
void BaseController::recordAnswer(const QString &text, bool right, Memory::Exercise exercise, Memory::Kind kind) {
    if (!m_memory)
        return;
    const QString key = wordKey(text);
    const bool missedBefore = m_missed.contains(key);
    if (!right && missedBefore)
        return;
    if (!right)
        m_missed.insert(key);
    const Fsrs::Rating grade = !right ? Fsrs::Rating::Again : missedBefore ? Fsrs::Rating::Hard : Fsrs::Rating::Good;
    // Time counts from beginQuestion, earlier misses included; it is 0 if no question was begun.
    const qint64 took = m_questionClock.isValid() ? m_questionClock.elapsed() : 0;
    m_memory->recordAnswer(text, kind, exercise, right, grade, took);
}

void BaseController::recordSeen(const QString &text, Memory::Exercise exercise) {
    if (m_memory)
        m_memory->recordSeen(text, Memory::Kind::Word, exercise);
}
