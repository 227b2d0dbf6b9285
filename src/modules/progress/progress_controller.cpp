/*
 * Turns the standing of each word in the learning memory, and its daily answer counts, into the
 * figures, bars and texts of the progress page. Loading runs once: the word keys of the lesson
 * sets are read one set after another, then the learner's own lists on a worker thread, and then
 * the first count is made. Later changes of the memory recount the cached keys without reading the
 * words again. The daily answers arrive through a callback, so one refresh can notify the view
 * twice.
 */
#include "modules/progress/progress_controller.h"

#include "core/memory/learning_memory.h"
#include "core/memory/word_key.h"
#include "core/navigation/navigator.h"
#include "core/registry/service_registry.h"
#include "core/services/loc_service.h"
#include "data/providers/own_lists.h"
#include "data/providers/wordlane_levels_repo.h"
#include "shared/progress/lesson_words.h"

#include <QCoroFuture>
#include <QDate>
#include <QLocale>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {
// Runs on a pool thread, so it takes the folder by value and touches nothing of the controller.
// Keys are kept as a set, so a word entered twice in a list counts once, and a list whose words
// all give empty keys is left out.
QList<std::pair<QString, QSet<QString>>> ownListWords(QString supportDir) {
    QList<std::pair<QString, QSet<QString>>> out;
    if (supportDir.isEmpty())
        return out;
    for (const auto &[name, words] : OwnLists::Store(supportDir).wordsByList()) {
        QSet<QString> keys;
        for (const DictItem &item : words) {
            if (const QString key = wordKey(item.name); !key.isEmpty())
                keys.insert(key);
        }
        if (!keys.isEmpty())
            out.append({name, keys});
    }
    return out;
}
} // namespace

ProgressController::ProgressController(QObject *parent) : ScreenController(parent) {
    // bars() dereferences the largest element of this list, so it must hold at least one day. The
    // zeros draw a flat chart until the memory delivers the real counts.
    m_activity.perDay = QList<int>(Days, 0);
}

void ProgressController::onInit() {
    auto &registry = ServiceRegistry::global();
    m_memory = registry.findIfRegistered<LearningMemory>();
    m_repo = registry.findIfRegistered<WordlaneLevelsRepo>();
    // Changes that arrive during loading are dropped by the guard in refresh(). Nothing is lost by
    // that, because loadSets() ends with a refresh of its own.
    if (m_memory)
        connect(m_memory.data(), &LearningMemory::changed, this, &ProgressController::refresh);
    loadSets();
}

QCoro::Task<> ProgressController::loadSets() {
    // The page can be closed and destroyed while the coroutine is suspended. This pointer turns
    // null then, so it has to be checked after each await before a member is touched.
    QPointer<ProgressController> self(this);
    const QVariantList sets = argument().toList();
    for (const QVariant &set : sets) {
        const QVariantMap map = set.toMap();
        auto reading = LessonWords::ofModule(m_repo, map.value(QStringLiteral("moduleName")).toString());
        // The sets are awaited one at a time, which keeps m_setWords, and so the rows on screen,
        // in the order of the route's argument.
        QSet<QString> keys = co_await std::move(reading);
        if (!self || isClosed())
            co_return;
        m_setWords.append({map.value(QStringLiteral("title")).toString(), std::move(keys)});
    }
    // Each of the learner's own lists with words is a set of its own, after ours.
    QFuture<QList<std::pair<QString, QSet<QString>>>> own =
        QtConcurrent::run(ownListWords, m_repo ? m_repo->localDir() : QString());
    // Suspends instead of blocking the interface thread; once it resumes, own.result() has its
    // value ready.
    co_await own;
    if (!self || isClosed())
        co_return;
    m_setWords.append(own.result());
    // Must be cleared before the call below, since refresh() returns at once while it is set.
    m_isLoading = false;
    refresh();
}

void ProgressController::refresh() {
    if (m_isLoading)
        return;
    m_sets.clear();
    for (const auto &[title, keys] : std::as_const(m_setWords)) {
        SetFigures figures;
        figures.title = title;
        for (const QString &key : keys) {
            // Without a memory each word counts as new. Of 10 keys with 3 known and 2 being
            // learnt, the other 5 end up in newCount.
            const Memory::Standing standing = m_memory ? m_memory->standing(key) : Memory::Standing::New;
            (standing == Memory::Standing::Known      ? figures.knownCount
             : standing == Memory::Standing::Learning ? figures.learningCount
                                                      : figures.newCount)++;
        }
        m_sets.append(figures);
    }
    // The set figures are shown now, with the previous activity still in place; the second
    // update() follows when the days' answers arrive.
    update();
    if (!m_memory)
        return;
    m_memory->activity(Days, this, [this](Memory::Activity activity) {
        m_activity = std::move(activity);
        update();
    });
}

QVariantList ProgressController::setRows() const {
    auto *loc = LocService::I();
    QVariantList rows;
    for (const SetFigures &set : m_sets) {
        // A lesson set may have no words, since loadSets() adds it without checking, so the shares
        // below fall back to 0 instead of dividing by zero. With 5 known and 10 being learnt of
        // 20, they are 0.25 and 0.5, and the rest is new.
        const int total = set.newCount + set.learningCount + set.knownCount;
        rows.append(QVariantMap{
            {QStringLiteral("title"), set.title},
            {QStringLiteral("newCount"), set.newCount},
            {QStringLiteral("learningCount"), set.learningCount},
            {QStringLiteral("knownCount"), set.knownCount},
            {QStringLiteral("total"), total},
            {QStringLiteral("knownShare"), total > 0 ? double(set.knownCount) / total : 0.0},
            {QStringLiteral("learningShare"), total > 0 ? double(set.learningCount) / total : 0.0},
            {QStringLiteral("summary"), loc->Progress_SetF(set.newCount, set.learningCount, set.knownCount)},
        });
    }
    return rows;
}

QVariantList ProgressController::bars() const {
    const QLocale locale(LocService::isRussian() ? QLocale::Russian : QLocale::English);
    // The floor of 1 keeps the division below defined when no day has an answer. Counts of 4, 0
    // and 8 give shares of 0.5, 0 and 1.
    const int largest = std::max(1, *std::max_element(m_activity.perDay.cbegin(), m_activity.perDay.cend()));
    const QDate today = QDateTime::fromMSecsSinceEpoch(LearningMemory::now()).date();
    QVariantList list;
    for (int i = 0; i < m_activity.perDay.size(); ++i) {
        // The last entry is today: with 30 entries, index 29 adds 0 days and index 0 goes back 29.
        const QDate day = today.addDays(i - (m_activity.perDay.size() - 1));
        const int count = m_activity.perDay.at(i);
        const QString date = locale.toString(day, QStringLiteral("d MMMM"));
        list.append(QVariantMap{
            {QStringLiteral("count"), count},
            {QStringLiteral("share"), double(count) / largest},
            {QStringLiteral("dayLabel"), QString::number(day.day())},
            {QStringLiteral("accessibleName"), LocService::I()->Progress_BarF(date, count)},
        });
    }
    return list;
}

QString ProgressController::chartTitle() const {
    return LocService::I()->Progress_ChartTitle();
}

QString ProgressController::chartSummary() const {
    int total = 0;
    for (int count : m_activity.perDay)
        total += count;
    return LocService::I()->Progress_ChartSummaryF(total);
}

QString ProgressController::streakText() const {
    return LocService::I()->Progress_StreakF(m_activity.streak);
}

bool ProgressController::canBackUp() const {
    return m_memory && m_memory->isReady();
}

void ProgressController::Export(const QUrl &file) {
    // A URL that is not a local file has no path to write to, so such a choice ends here without a
    // message.
    if (!m_memory || !file.isLocalFile())
        return;
    // The file name is captured as a copy, because the callback may run after the caller's URL is
    // gone.
    m_memory->exportTo(
        file.toLocalFile(), this, [this, name = file.fileName()](bool ok, const QString &error) {
            auto *loc = LocService::I();
            if (ok)
                Navigator::instance()->showSnackbar(loc->Progress_Title(), loc->Backup_ExportedF(name));
            else
                Navigator::instance()->showSnackbar(
                    loc->Com_Error(), loc->Backup_ExportFailed() + QLatin1Char(' ') + error, 6000);
        });
}

void ProgressController::Import(const QUrl &file) {
    if (!m_memory || !file.isLocalFile())
        return;
    m_memory->importFrom(file.toLocalFile(), this, [this](Memory::ImportOutcome outcome, int added) {
        auto *loc = LocService::I();
        QString message;
        // There is no default branch: an outcome added without a case here would show an empty
        // message under the error title.
        switch (outcome) {
        case Memory::ImportOutcome::Merged:
            message = loc->Backup_MergedF(added);
            break;
        case Memory::ImportOutcome::NothingNew:
            message = loc->Backup_NothingNew();
            break;
        case Memory::ImportOutcome::Broken:
            message = loc->Backup_Broken();
            break;
        case Memory::ImportOutcome::TooNew:
            message = loc->Backup_TooNew();
            break;
        case Memory::ImportOutcome::Foreign:
            message = loc->Backup_Foreign();
            break;
        case Memory::ImportOutcome::Failed:
            message = loc->Backup_Failed();
            break;
        }
        // A file that adds no words was still read properly, so it gets the ordinary title rather
        // than the error one.
        const bool ok =
            outcome == Memory::ImportOutcome::Merged || outcome == Memory::ImportOutcome::NothingNew;
        Navigator::instance()->showSnackbar(ok ? loc->Progress_Title() : loc->Com_Error(), message, 6000);
    });
}
