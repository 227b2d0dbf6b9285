/*
 * Gathers the lesson words and the learner's own by memory key and matches them against the keys
 * the memory reports as due. Start() takes words from the front of that list, pads them with
 * others into a generated dictionary and opens a quiz with it. The quiz and this controller share
 * a finished flag, which cameBack() reads when this screen is current again, before it clears the
 * round and recounts. While m_roundFinished is set a round counts as open, and Start() does
 * nothing until cameBack() has reset it.
 */
#include "modules/review/review_controller.h"

#include "core/ext/random_draw.h"
#include "core/memory/learning_memory.h"
#include "core/memory/review_round.h"
#include "core/memory/word_key.h"
#include "core/navigation/navigator.h"
#include "core/navigation/route_names.h"
#include "core/registry/service_registry.h"
#include "core/services/loc_service.h"
#include "core/speech_input/speech_recogniser.h"
#include "data/providers/own_lists.h"
#include "data/providers/wordlane_levels_repo.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QLocale>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// Runs on a pool thread with its own copy of the folder. Words found in several lists stay
// duplicated here; loadWords() drops the repeats by key.
QList<DictItem> ownWords(QString supportDir) {
    QList<DictItem> out;
    if (supportDir.isEmpty())
        return out;
    for (const auto &[name, words] : OwnLists::Store(supportDir).wordsByList())
        out.append(words);
    return out;
}
} // namespace

ReviewController::ReviewController(QObject *parent) : ScreenController(parent) {}

void ReviewController::onInit() {
    auto &registry = ServiceRegistry::global();
    m_memory = registry.findIfRegistered<LearningMemory>();
    m_repo = registry.findIfRegistered<WordlaneLevelsRepo>();
    // The signal reports changes to other screens as well; cameBack() sorts out the ones that
    // concern this page.
    connect(Navigator::instance(), &Navigator::currentChanged, this, &ReviewController::cameBack);
    if (m_memory) {
        connect(m_memory.data(), &LearningMemory::changed, this, [this] {
            if (!m_isLoading)
                refresh();
        });
    }
    loadWords();
}

QCoro::Task<> ReviewController::loadWords() {
    QPointer<ReviewController> self(this);
    QPointer<WordlaneLevelsRepo> repo = m_repo;
    // Without a repository neither the lessons nor the own lists are read, so m_words stays empty
    // and no round can start.
    if (repo) {
        // Every word of the lessons is in the dictionary the content build makes of them all.
        auto reading = repo->getDict(QStringLiteral("all_dict"));
        std::optional<Dictbase> all = co_await std::move(reading);
        if (!self || isClosed())
            co_return;
        if (all && all->items) {
            for (const DictItem &item : std::as_const(*all->items)) {
                const QString key = wordKey(item.name);
                // The first entry for a key wins, as insert() would replace it. Lessons are read
                // before the own lists, so a lesson's entry is kept over the learner's word with
                // the same key.
                if (!key.isEmpty() && !m_words.contains(key))
                    m_words.insert(key, item);
            }
            // What remains of the dictionary is the template for each round's dictionary. Its
            // words are already in m_words, so the second copy is released; the loop above has to
            // run before this move.
            m_source = std::move(*all);
            m_source.items.reset();
        }
        // The learner's own words are remembered like ours, so they come up for review too.
        QFuture<QList<DictItem>> own = QtConcurrent::run(ownWords, repo ? repo->localDir() : QString());
        co_await own;
        if (!self || isClosed())
            co_return;
        for (const DictItem &item : own.result()) {
            const QString key = wordKey(item.name);
            if (!key.isEmpty() && !m_words.contains(key))
                m_words.insert(key, item);
        }
    }
    m_isLoading = false;
    refresh();
}

void ReviewController::refresh() {
    m_due.clear();
    if (m_memory) {
        const QStringList due = m_memory->dueWords(LearningMemory::now());
        for (const QString &key : due) {
            // A due word that is not among the loaded ones cannot be asked, so it is not counted
            // either. The memory's order is kept, and Start() relies on it.
            if (m_words.contains(key) && !m_askedInFinishedRounds.contains(key))
                m_due.append(key);
        }
    }
    update();
}

void ReviewController::cameBack() {
    // The signal also comes when a quiz opens on top of this page. Returning then keeps the state
    // of the round that is just being played.
    if (m_isLoading || isClosed() || Navigator::instance()->currentController() != this)
        return;
    // Null when no round was open, false when the round was left early. It must be read before the
    // reset below.
    const bool finished = m_roundFinished && *m_roundFinished;
    // Has to happen before refresh(), which filters the due words by this set. The words of a
    // round left early are not added, so they can be asked again.
    if (finished)
        m_askedInFinishedRounds.unite(QSet<QString>(m_roundKeys.cbegin(), m_roundKeys.cend()));
    m_roundFinished.reset();
    m_roundKeys.clear();
    refresh();
    // A round finished by its last right answer leads straight into the next; a round left with
    // the back key brings the learner here.
    if (finished && !m_due.isEmpty()) {
        // Waits for the next turn of the event loop, so that the navigation change being handled
        // here is over before another starts. The learner may have moved on by then, hence the
        // repeated check.
        QTimer::singleShot(0, this, [this] {
            if (!isClosed() && Navigator::instance()->currentController() == this)
                Start();
        });
    }
}

QList<ReviewController::RoundKind> ReviewController::availableKinds() const {
    // The order is the order of rotation: Start() indexes this list by the number of rounds
    // opened.
    QList<RoundKind> kinds = {RoundKind::SingleChoice, RoundKind::TrueFalse, RoundKind::LetterWriting};
    auto &registry = ServiceRegistry::global();
    if (registry.isRegistered<SpeechRecogniser>()) {
        const SpeechRecogniser *recogniser = registry.find<SpeechRecogniser>();
        if (recogniser && recogniser->isAvailable())
            kinds.append(RoundKind::Pronunciation);
    }
    return kinds;
}

bool ReviewController::canBeSpelt(const QString &word) {
    // The length counts the spaces and marks too: "ice cream" has 9 characters and passes,
    // "grandmother's" has 13 and does not. A digit fails the test below.
    if (word.isEmpty() || word.size() > 12)
        return false;
    return std::all_of(word.cbegin(), word.cend(), [](QChar c) {
        return c.isLetter() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('\'');
    });
}

void ReviewController::Start() {
    if (!canStart() || m_roundFinished)
        return;
    const QList<RoundKind> kinds = availableKinds();
    for (int attempt = 0; attempt < kinds.size(); ++attempt) {
        // Each round moves on to the next kind, and a kind with no usable word gives way to the
        // one after it. With three kinds and m_rounds at 2, letter writing is tried first; if no
        // due word can be spelt, (2 + 1) % 3 leads to single choice, which takes any word.
        const RoundKind kind = kinds.at((m_rounds + attempt) % kinds.size());
        QStringList chunk;
        for (const QString &key : std::as_const(m_due)) {
            // A skipped word stays in m_due and can still come up in a round of another kind.
            if (kind == RoundKind::LetterWriting && !canBeSpelt(m_words.value(key).name))
                continue;
            chunk.append(key);
            if (chunk.size() == WordsPerRound)
                break;
        }
        if (chunk.isEmpty())
            continue;

        ReviewRound round;
        round.dictionary = m_source;
        round.dictionary.name = LocService::I()->Review_Title();
        round.dictionary.minQuiz = nullptr;
        QList<DictItem> items;
        for (const QString &key : std::as_const(chunk)) {
            // The quiz is told what to ask by position. The asked words fill the first places, and
            // the words added after them appear only as other options.
            round.asked.append(static_cast<int>(items.size()));
            items.append(m_words.value(key));
        }
        // The other words offered are drawn uniformly from the rest of the lessons.
        QStringList others = m_words.keys();
        others.removeIf([&chunk](const QString &key) { return chunk.contains(key); });
        // Five asked words give max(8, 8), so 3 others are added; two give max(8, 5), so 6 are.
        // takeAt() removes each drawn key, so no word is offered twice, and with few words loaded
        // the dictionary simply stays smaller.
        while (items.size() < std::max<qsizetype>(DictionarySize, chunk.size() + 3) && !others.isEmpty())
            items.append(m_words.value(others.takeAt(RandomDraw::below(static_cast<int>(others.size())))));
        round.dictionary.items = items;

        // Copies the pointer, not the flag, so what is set through the round's copy is seen here.
        // It is stored before navigating, as it marks the round as open.
        m_roundFinished = round.finished;
        m_roundKeys = chunk;
        ++m_rounds;
        static const QHash<RoundKind, QString> routes = {
            {RoundKind::SingleChoice, RouteName::DictSelSingle},
            {RoundKind::TrueFalse, RouteName::DictSelTf},
            {RoundKind::LetterWriting, RouteName::DictWrite},
            {RoundKind::Pronunciation, RouteName::DictVoice},
        };
        Navigator::instance()->toNamed(routes.value(kind), QVariant::fromValue(round));
        return;
    }
}

QString ReviewController::statusText() const {
    auto *loc = LocService::I();
    if (m_isLoading)
        return loc->Acc_Loading();
    if (!m_due.isEmpty())
        return loc->Review_DueF(dueCount());
    const qint64 now = LearningMemory::now();
    const std::optional<qint64> next = m_memory ? m_memory->nextDue(now) : std::nullopt;
    // m_rounds counts opened rounds, so the "done" text is left out when the session had nothing
    // to ask from the start.
    QString text = m_rounds > 0 ? loc->Review_Done() + QLatin1Char(' ') : QString();
    if (!next)
        return text + loc->Review_NoneScheduled();
    const QLocale locale(LocService::isRussian() ? QLocale::Russian : QLocale::English);
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(*next);
    const bool today = when.date() == QDateTime::fromMSecsSinceEpoch(now).date();
    // A time alone is enough for later today; for another day the date is shown as well.
    const QString whenText = today ? locale.toString(when.time(), QLocale::ShortFormat)
                                   : locale.toString(when, QLocale::ShortFormat);
    return text + loc->Review_NextDueF(whenText);
}
