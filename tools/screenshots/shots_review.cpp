// Screenshots of review: home with the review button once words are due, the review screen, and
// a question of a review round.

#include "core/memory/learning_memory.h"
#include "core/navigation/navigator.h"
#include "core/services/config_service.h"
#include "modules/activities/dict_sel_single/dict_sel_single_controller.h"
#include "modules/home/home_controller.h"
#include "modules/review/review_controller.h"
#include "shot_harness.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

// Fills the learning memory with answers dated in the past, then starts the app and walks one
// window from home to the review screen to the first question, saving a picture at each stop. The
// answers must be recorded before the start, so that home finds words to review. Each step waits
// for the controller the previous one opened.
Q_IMPORT_QML_PLUGIN(WordlanePlugin)

int main(int argc, char *argv[]) {
    QGuiApplication application(argc, argv);
    const Shots::Options options = Shots::parse(argc, argv);
    auto env = Shots::fixtureWithMemory(options);

    // Words of the lessons answered an hour ago: they are due now.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The lambda holds a fixed time, so every answer below gets the same moment, 3,600,000 ms
    // before `now`.
    LearningMemory::setClock([now] { return now - 3'600'000; });
    std::optional<Dictbase> all = QCoro::waitFor(env->repo->getDict(QStringLiteral("all_dict")));
    if (!all || !all->items)
        return 1;
    int answered = 0;
    // `as_const` keeps the loop from detaching a shared Qt container. At most 14 items with a
    // picture path free of "/fake" are answered.
    for (const DictItem &item : std::as_const(*all->items)) {
        if (item.image && !item.image->contains(QLatin1String("/fake")) && answered < 14) {
            env->memory->recordAnswer(item.name, Memory::Kind::Word, Memory::Exercise::Matching, true,
                                      Fsrs::Rating::Good, 900);
            ++answered;
        }
    }
    // The past clock stays in place until the memory counts as many words as were answered.
    Shots::waitUntil([&env, answered] { return env->memory->wordCount() == answered; });
    LearningMemory::setClock({});

    if (!env->start())
        return 1;
    QQuickWindow *window = env->window();
    window->resize(480, 860);
    // A failed wait or save clears `ok` without ending the run, and the exit code becomes 1.
    bool ok = Shots::waitUntil([] { return Shots::current<HomeController>() && Shots::current<HomeController>()->hasReview(); });
    Shots::settle(1500);
    ok &= Shots::save(window, options, QStringLiteral("review-home"));

    Shots::current<HomeController>()->OpenReview();
    ok &= Shots::waitUntil([] { return Shots::current<ReviewController>() && Shots::current<ReviewController>()->canStart(); });
    Shots::settle();
    ok &= Shots::save(window, options, QStringLiteral("review-start"));

    Shots::current<ReviewController>()->Start();
    ok &= Shots::waitUntil(
        [] { return Shots::current<DictSelSingleController>() && !Shots::current<DictSelSingleController>()->isLoading(); });
    Shots::settle(1500);
    ok &= Shots::save(window, options, QStringLiteral("review-question"));
    return ok ? 0 : 1;
}
