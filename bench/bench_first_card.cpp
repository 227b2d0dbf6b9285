// From the tap that opens the flash cards to the frame that shows the first card, for the largest
// dictionary of our content and for a generated 10,000-word one, in the whole application (real
// views, the software renderer, offscreen): the median time to that frame. The page's slide-in
// (Material's 200 ms) runs meanwhile; the card is shown without waiting for its end.
//   bench_first_card [ROUNDS] [CONTENT_DIR]
#include "app_fixture.h"
#include "core/navigation/navigator.h"
#include "core/navigation/route_names.h"
#include "modules/activities/dict_card/dict_card_controller.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

std::optional<double> openOnce(AppFixture &env, const QString &dictionary) {
    Navigator *nav = env.nav;
    QQuickWindow *window = env.window();
    QElapsedTimer timer;
    timer.start();
    nav->toNamed(RouteName::DictCard, dictionary);
    auto *cards = qobject_cast<DictCardController *>(nav->currentController());
    if (!cards)
        return std::nullopt;
    if (!QTest::qWaitFor([cards] { return !cards->isLoading(); }, 20000) || cards->count() == 0)
        return std::nullopt;
    // The frame that carries the first card.
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    window->update();
    if (!frames.wait(5000))
        return std::nullopt;
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1.0e6;
    nav->back();
    QTest::qWait(700);
    return ms;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 7;
    const QString contentDir = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(WORDLANE_BENCH_CONTENT);

    ServicesFixture::Options options;
    options.server = ServicesFixture::Server::None;
    AppFixture env(options);
    env.seed({{"isfirst", false}});

    QFile largest(contentDir + QStringLiteral("/dict/all_dict.json"));
    if (!largest.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(largest.fileName()));
        return 1;
    }
    env.writeDocument("dict", "all_dict", largest.readAll());
    QStringList words;
    for (int i = 0; i < 10000; ++i)
        words << QStringLiteral("word%1|слово%1").arg(i);
    env.writeDocument("dict", "generated", ServicesFixture::dictionary("Generated", words));

    if (!env.start() || !QTest::qWaitFor([&env] { return env.nav->currentController(); }, 10000)) {
        std::fprintf(stderr, "the application did not start\n");
        return 1;
    }
    QTest::qWait(1500);

    for (const QString &name : {QStringLiteral("all_dict"), QStringLiteral("generated")}) {
        std::vector<double> firstCard;
        openOnce(env, name); // unmeasured: the first opening compiles the view
        for (int i = 0; i < rounds; ++i) {
            const auto timing = openOnce(env, name);
            if (!timing) {
                std::fprintf(stderr, "%s did not open\n", qPrintable(name));
                return 1;
            }
            firstCard.push_back(*timing);
        }
        std::printf("%-10s first card drawn %6.1f ms after the tap (median of %d)\n", qPrintable(name),
                    median(firstCard), rounds);
    }
    return 0;
}
