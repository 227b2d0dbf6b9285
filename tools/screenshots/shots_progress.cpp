// Screenshots of the progress screen and of a course whose activity buttons count the known
// words, after a month of practice, at the smallest window and at a wide one.

#include "core/memory/learning_memory.h"
#include "core/navigation/navigator.h"
#include "core/services/config_service.h"
#include "modules/home/home_controller.h"
#include "modules/progress/progress_controller.h"
#include "shared/progress/lesson_words.h"
#include "shot_harness.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(WordlanePlugin)

namespace {
constexpr qint64 MinuteMs = 60'000;
constexpr qint64 DayMs = 1440 * MinuteMs;
qint64 g_now = 0;
} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication application(argc, argv);
    const Shots::Options options = Shots::parse(argc, argv);
    auto env = Shots::fixtureWithMemory(options);

    // A month of practice on the first lesson set: its first words known (three right answers
    // over two days, a month ago), a few answers most days, a run of the last nine days.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    LearningMemory::setClock([] { return g_now; });
    QStringList words = QCoro::waitFor(LessonWords::ofModule(env->repo, QStringLiteral("hello_module"))).values();
    std::sort(words.begin(), words.end());
    if (words.size() < 60)
        return 1;
    int answers = 0;
    auto answer = [&](const QString &word, qint64 at) {
        g_now = at;
        env->memory->recordAnswer(word, Memory::Kind::Word, Memory::Exercise::SingleChoice, true, Fsrs::Rating::Good,
                                  900);
        ++answers;
    };
    for (int w = 0; w < 40; ++w) {
        answer(words[w], now - 29 * DayMs + w * MinuteMs);
        answer(words[w], now - 29 * DayMs + (w + 10) * MinuteMs);
        answer(words[w], now - 27 * DayMs + w * MinuteMs);
    }
    for (int day = 26; day >= 0; --day) {
        if (day == 9 || day == 15 || day == 16)
            continue;
        const int count = 4 + (day * 7) % 13;
        for (int i = 0; i < count; ++i)
            answer(words[40 + (day + i) % 20], now - day * DayMs - 2 * 3'600'000 + i * MinuteMs);
    }
    Shots::waitUntil([&env] { return env->memory->wordCount() >= 60; }, 30000);
    Shots::settle(1500);
    LearningMemory::setClock({});

    if (!env->start())
        return 1;
    QQuickWindow *window = env->window();
    Navigator *nav = Navigator::instance();
    bool ok = Shots::waitUntil([] {
        auto *home = Shots::current<HomeController>();
        return home && home->isReady();
    });
    for (const Shots::Shape &shape : {Shots::shapes()[2], Shots::shapes()[3]}) {
        window->resize(shape.size);
        Shots::current<HomeController>()->OpenProgress();
        ok &= Shots::waitUntil([] {
            auto *progress = Shots::current<ProgressController>();
            return progress && !progress->isLoading() && progress->activity().streak > 0;
        });
        Shots::settle(1200);
        ok &= Shots::save(window, options, QStringLiteral("progress-%1").arg(QLatin1String(shape.name)));
        nav->back();
        Shots::settle();
        nav->toNamed(RouteName::Module, QStringList{QStringLiteral("hello_module"), QStringLiteral("Hello")});
        Shots::settle(2500);
        ok &= Shots::save(window, options, QStringLiteral("course-known-%1").arg(QLatin1String(shape.name)));
        nav->back();
        Shots::settle();
    }
    return ok ? 0 : 1;
}
