/*
 * Plays a dictionary or a whole category aloud, card after card, without the learner's hands.
 * onReady calls start, which may ask for parameters, gathers the words into m_playList and
 * launches runStep; each step shows a card, speaks it, waits and launches the next step.
 * m_isPlaying and m_generation decide whether a step may go on, so pausing and closing only change
 * these and let the running step notice. The screen can close during any wait, so the coroutines
 * check a guarded pointer before touching members again.
 */
#include "modules/activities/dict_auto/dict_auto_controller.h"

#include "core/ext/logging.h"

#include "core/ext/one_shot.h"
#include "core/ext/random_draw.h"
#include "core/navigation/navigator.h"
#include "core/platform/wake_lock.h"
#include "core/services/config_service.h"
#include "core/services/loc_service.h"
#include "data/models/shown_name.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {
// Factor applied to the real length of each wait, shared by all controllers; at 0.05 a wait of 100
// ms lasts 5 ms.
double g_timeScale = 1.0;
// While this is empty, showParamsDialog opens the QML popup.
std::function<QCoro::Task<bool>()> g_paramsDialog;
} // namespace

DictAutoController::DictAutoController(QObject *parent)
    : BaseController(parent), m_wakeLock(std::make_unique<WakeLock>()) {}

// Defined here because the header only forward-declares WakeLock, and unique_ptr needs the
// complete type to delete it.
DictAutoController::~DictAutoController() = default;

void DictAutoController::setTimeScale(double scale) {
    g_timeScale = scale;
}

void DictAutoController::setParamsDialog(std::function<QCoro::Task<bool>()> show) {
    g_paramsDialog = std::move(show);
}

QCoro::Task<bool> DictAutoController::showParamsDialog() {
    if (g_paramsDialog) {
        auto showing = g_paramsDialog();
        co_return co_await std::move(showing);
    }
    const QUrl view =
        moduleFileUrl(QStringLiteral("modules/activities/dict_auto/widgets/DlgChooseAutoParams.qml"));
    auto showing = Navigator::instance()->showPopup(view, {});
    const QVariant result = co_await std::move(showing);
    // Any result other than "go" counts as cancelled, including an empty one from a popup closed
    // without a choice.
    co_return result.toString() == QLatin1String("go");
}

void DictAutoController::onInit() {
    initContent();
    // The argument is a dictionary's name or a category; start() reads it.
    m_contentName.clear();
}

void DictAutoController::onReady() {
    start();
}

// The flag and the generation change before speech is stopped, so a step that resumes because its
// utterance ended finds itself outdated and does not play on.
void DictAutoController::onClose() {
    m_isPlaying = false;
    ++m_generation;
    m_wakeLock->release();
    if (m_tts)
        m_tts->stop();
}

bool DictAutoController::isScreenKeptAwake() const {
    return m_wakeLock->isHeld();
}

// Runs detached from onReady. The dialog is skipped when IsAutoRemeber is set, and the argument's
// type then decides between one dictionary and a category.
QCoro::Task<> DictAutoController::start() {
    QPointer<DictAutoController> self(this);
    if (!ConfigService::I()->IsAutoRemeber()) {
        auto asking = showParamsDialog();
        const bool go = co_await std::move(asking);
        if (!self || isClosed())
            co_return;
        // Cancelled before anything played: nobody asked for playback, so the screen goes.
        if (!go) {
            // Goes back only while this screen is on top; otherwise the call would close whatever
            // screen has replaced it.
            if (Navigator::instance()->currentController() == this)
                Navigator::instance()->back();
            co_return;
        }
    }
    // Taken after the dialog, so a cancelled start does not hold it; onClose releases it.
    m_wakeLock->acquire();

    const QVariant arg = argument();
    if (arg.typeId() == QMetaType::QString) {
        m_contentName = arg.toString();
        auto loading = _loadDataSingle(m_contentName);
        std::optional<Dictbase> dict = co_await std::move(loading);
        if (!self || isClosed())
            co_return;
        if (dict) {
            if (dict->items)
                m_playList.append(*dict->items);
            m_title = shownName(dict->name, dict->name_ru, LocService::isRussian()).toUpper();
        }
    } else if (arg.metaType() == QMetaType::fromType<ModuleCat>()) {
        m_category = arg.value<ModuleCat>();
        const QList<Activities> activities = m_category->Items(ConfigService::I()->IsDevmodeOn());
        for (const Activities &activity : activities) {
            const LessonType type = activity.ActivityType();
            // Only these two lesson types add words to the list; other activities of the category
            // are passed over.
            if (type != LessonType::UNIVERSAL && type != LessonType::ListSwipe)
                continue;
            const QString name = activity.rUrl.value_or(QString());
            auto loading = _loadDataSingle(name);
            // Dictionaries load one after another, which keeps the words in the category's order
            // until a shuffle. One that fails to load is left out and the rest still play.
            std::optional<Dictbase> dict = co_await std::move(loading);
            if (!self || isClosed())
                co_return;
            if (dict && dict->items)
                m_playList.append(*dict->items);
        }
        // A category without a name keeps the app bar empty rather than inventing a title.
        m_title = shownName(m_category->name, m_category->name_ru, LocService::isRussian()).toUpper();
    } else {
        qCDebug(lcActivities) << "DictAutoController: nothing to play for the argument" << arg;
        Navigator::instance()->back();
        co_return;
    }

    if (ConfigService::I()->IsAutoShuffle())
        RandomDraw::shuffle(m_playList);
    m_isLoading = false;
    m_isPlaying = true;
    showCard(0);
    // m_isPlaying has to be true by now: the step runs at once up to its first wait, and it begins
    // by testing stillRunning.
    runStep(true, ++m_generation);
    update();
}

QCoro::Task<std::optional<Dictbase>> DictAutoController::_loadDataSingle(QString name) {
    if (!m_repo) {
        BaseController::leaveWithLoadError(m_contentName);
        co_return std::nullopt;
    }
    auto reading = m_repo->getDict(name);
    co_return co_await std::move(reading);
}

// False after a pause, after a newer run has started, or once the screen is closed.
bool DictAutoController::stillRunning(quint64 generation) const {
    return m_isPlaying && generation == m_generation && !isClosed();
}

QCoro::Task<> DictAutoController::MoveNext(bool from_start) {
    return runStep(from_start, m_generation);
}

// Plays one card and then launches the next step. With repeat counts 2, 1 and 1 the order is word,
// word, short breath, translation, word, pause. The generation is handed on unchanged, so the
// whole chain belongs to one run.
QCoro::Task<> DictAutoController::runStep(bool fromStart, quint64 generation) {
    QPointer<DictAutoController> self(this);
    if (!stillRunning(generation) || m_playList.isEmpty())
        co_return;
    showCard(fromStart ? 0 : m_currentIndex + 1);
    update();

    // Settings are read afresh at every step, so a change in the dialog applies from here on.
    auto *config = ConfigService::I();
    for (int i = 0; i < config->AutoFirstTime(); ++i) {
        // self is tested first because stillRunning reads members, which must not happen once the
        // controller is destroyed.
        if (!self || !stillRunning(generation))
            co_return;
        auto speaking = PlayEnAsync();
        co_await std::move(speaking);
    }
    if (!self)
        co_return;
    auto breath = wait(std::chrono::milliseconds(100));
    co_await std::move(breath);
    for (int i = 0; self && i < ConfigService::I()->AutoSecondtTime(); ++i) {
        if (!stillRunning(generation))
            co_return;
        auto speaking = PlayNatAsync();
        co_await std::move(speaking);
    }
    for (int i = 0; self && i < ConfigService::I()->AutoThirdTime(); ++i) {
        if (!stillRunning(generation))
            co_return;
        auto speaking = PlayEnAsync();
        co_await std::move(speaking);
    }
    if (!self)
        co_return;
    // Fractions are dropped, so a setting of 2.7 pauses for 2 seconds and one of 0.9 does not
    // pause at all.
    const auto pause =
        std::chrono::seconds(static_cast<int>(std::floor(ConfigService::I()->AutoScrollDelaySec())));
    auto pausing = wait(pause);
    co_await std::move(pausing);
    if (!self)
        co_return;
    // Not awaited, so this frame can end instead of being kept alive by an endless chain of steps.
    // The new step tests stillRunning first, which is where a pause made during the wait takes
    // effect.
    runStep(false, generation);
}

// Reports the nominal length and sleeps for the scaled one, so listeners see the same numbers at
// any time scale.
QCoro::Task<> DictAutoController::wait(std::chrono::milliseconds nominal) {
    emit waited(static_cast<int>(nominal.count()));
    const auto scaled =
        std::chrono::milliseconds(static_cast<qint64>(std::llround(nominal.count() * g_timeScale)));
    auto sleeping = sleepWithin(this, scaled);
    co_await std::move(sleeping);
}

QCoro::Task<> DictAutoController::PlayEnAsync() {
    // Without speech or a card this completes at once, and the step carries on with its waits
    // alone.
    if (!m_tts || !hasCard())
        co_return;
    auto speaking = m_tts->playEn(m_playList.at(m_currentIndex).name);
    co_await std::move(speaking);
}

QCoro::Task<> DictAutoController::PlayNatAsync() {
    if (!m_tts || !hasCard())
        co_return;
    auto speaking = m_tts->playTranslate(m_playList.at(m_currentIndex).translates);
    co_await std::move(speaking);
}

// Pausing does not cut off the current utterance; the step ends at its next check. Resuming moves
// on to the following card and does not repeat the current one.
void DictAutoController::StartPause() {
    if (m_isPlaying) {
        m_isPlaying = false;
    } else {
        m_isPlaying = true;
        runStep(false, ++m_generation);
    }
    update();
}

void DictAutoController::Reshuffle() {
    RandomDraw::shuffle(m_playList);
}

QString DictAutoController::GetTranslate(int index) const {
    if (index < 0 || index >= count())
        return {};
    return CardFace::translationOf(m_playList.at(index), m_tts);
}

void DictAutoController::showCard(int index) {
    // Wraps around at the end: with 10 cards, index 10 becomes 0, which makes the playback
    // endless. An empty list also gives 0, and hasCard then leaves a blank card.
    m_currentIndex = index < count() ? index : 0;
    if (hasCard())
        recordSeen(m_playList.at(m_currentIndex).name, Memory::Exercise::AutoPlay);
    m_card = hasCard() ? CardFace::describe(m_playList.at(m_currentIndex), m_repo, m_tts, m_currentIndex + 1)
                       : CardFace();
}

QString DictAutoController::counterText() const {
    return QStringLiteral("%1 %2 %3").arg(m_currentIndex + 1).arg(LocService::I()->Com_From()).arg(count());
}

void DictAutoController::openParams() {
    // StartPause toggles, so a second press while the dialog is open would undo the pause.
    if (m_paramsOpen)
        return;
    // The pointer is passed as a parameter and not captured, because captures live in the
    // temporary lambda object, which is gone by the time the coroutine resumes.
    [](QPointer<DictAutoController> self) -> QCoro::Task<> {
        self->m_paramsOpen = true;
        self->StartPause();
        auto asking = showParamsDialog();
        const bool go = co_await std::move(asking);
        if (!self || self->isClosed())
            co_return;
        self->m_paramsOpen = false;
        // Cancelled, the run stays paused; "Let's go" plays on with the new parameters.
        if (go)
            self->StartPause();
    }(QPointer<DictAutoController>(this));
}
