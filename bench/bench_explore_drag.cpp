// Drags an 800×600 panel with 30 points across the explore canvas in a real window with the
// software renderer and reports the time per repaint (the canvas painting its image) and per
// frame (painting, rendering and reading the window back), and how many controller updates the
// drag sent: a drag must repaint the canvas only, so the right count is 0.
#include "app_fixture.h"
#include "modules/activities/explore_card/explore_canvas.h"
#include "modules/activities/explore_card/explore_controller.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QQuickWindow>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    const int steps = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 300;

    ServicesFixture::Options options;
    options.server = ServicesFixture::Server::None;
    ServicesFixture env(options);

    // A picture with some detail, so that scaling and copying it costs what a real one does.
    QImage picture(800, 600, QImage::Format_RGB32);
    {
        QPainter p(&picture);
        QLinearGradient gradient(0, 0, 800, 600);
        gradient.setColorAt(0, Qt::darkGreen);
        gradient.setColorAt(1, Qt::yellow);
        p.fillRect(picture.rect(), gradient);
        for (int i = 0; i < 200; ++i)
            p.drawEllipse(QPointF((i * 37) % 800, (i * 53) % 600), 20, 12);
    }
    QDir().mkpath(env.contentDir() + "/images");
    picture.save(env.contentDir() + "/images/bench.png");

    QJsonArray points;
    for (int i = 0; i < 30; ++i) {
        points.append(QJsonObject{{"name", QStringLiteral("word%1").arg(i)}, {"transcription", ""},
                                  {"pointX", 40 + (i % 6) * 120}, {"pointY", 40 + (i / 6) * 110},
                                  {"pointZ", 0}, {"pointH", 30}, {"pointW", 30}, {"pointType", 0}});
    }
    const QJsonObject panel{{"name", "Bench"}, {"image", "/images/bench.png"}, {"imageX", 0}, {"imageY", 0},
                            {"imageZ", 0},     {"imageH", 600},               {"imageW", 800}, {"bgcolor", "#FFF3E0"},
                            {"points", points}};
    env.writeDocument("explore", "bench",
                      QJsonDocument(QJsonObject{{"name", "Bench"}, {"items", QJsonArray{panel}}}).toJson());
    env.openController(
        RouteName::ExploreSimple,
        [] {
            auto c = std::make_unique<ExploreController>();
            c->setWindowWidth(1000);
            return c;
        },
        QStringLiteral("bench"));
    auto *controller = qobject_cast<ExploreController *>(env.nav->currentController());
    if (!controller || !QTest::qWaitFor([controller] { return !controller->isLoading(); }, 10000) ||
        controller->panelImage().isNull()) {
        std::fprintf(stderr, "the bench scene did not load\n");
        return 1;
    }

    QQuickWindow window;
    window.resize(1000, 700);
    auto *canvas = new ExploreCanvas(window.contentItem());
    canvas->setSize(QSizeF(1000, 700));
    canvas->setController(controller);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    int updates = 0;
    QObject::connect(controller, &ScreenController::updated, [&updates] { ++updates; });

    // The canvas painting its image, one drag step at a time.
    QImage target(1000, 700, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < steps; ++i) {
        controller->dragBy(i % 2 ? 1.5 : -1, 0.5);
        QPainter painter(&target);
        canvas->paint(&painter);
    }
    const double paintMs = clock.nsecsElapsed() / 1e6 / steps;

    // Whole frames: the drag step, the repaint it asks for, the software renderer's frame and
    // the window read back.
    window.grabWindow();
    clock.restart();
    for (int i = 0; i < steps; ++i) {
        controller->dragBy(i % 2 ? 1.5 : -1, 0.5);
        window.grabWindow();
    }
    const double frameMs = clock.nsecsElapsed() / 1e6 / steps;

    std::printf("explore drag, 800x600 panel, 30 points, %d steps, software renderer:\n", steps);
    std::printf("  repaint of the canvas: %.3f ms\n", paintMs);
    std::printf("  whole frame (repaint, render, read back): %.3f ms\n", frameMs);
    std::printf("  controller updates during the drag: %d\n", updates);
    return updates == 0 ? 0 : 2;
}
