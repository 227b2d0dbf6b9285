// Explore scenes: where a panel first stands and where the learner leaves it, which point a tap
// chooses, the picture of the panel shown last, and the canvas as it draws all of them.
#include "core/navigation/navigator.h"
#include "modules/activities/explore_card/explore_canvas.h"
#include "modules/activities/explore_card/explore_controller.h"
#include "quiz_fixture.h"

#include <QCoro/QCoroTimer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
// A point as a JSON object: its box at (x, y), `size` wide and high.
QJsonObject point(const QString &name, int x, int y, int size = 40) {
    return {{"name", name},   {"transcription", ""}, {"pointX", x},   {"pointY", y},
            {"pointZ", 0},    {"pointH", size},      {"pointW", size}, {"pointType", 0},
            {"translates", QJsonArray{QJsonObject{{"lang", "ru-RU"}, {"name", name + "-ru"}}}}};
}

QJsonObject panel(const QString &name, const QJsonArray &points, const QString &image = {},
                  QRect rect = QRect(0, 0, 400, 300), const QString &bgcolor = {}) {
    QJsonObject o{{"name", name},         {"imageX", rect.x()},      {"imageY", rect.y()}, {"imageZ", 0},
                  {"imageH", rect.height()}, {"imageW", rect.width()}, {"points", points}};
    if (!image.isEmpty())
        o["image"] = image;
    if (!bgcolor.isEmpty())
        o["bgcolor"] = bgcolor;
    return o;
}

QByteArray scene(const QJsonArray &panels, const QString &name = QStringLiteral("Scene")) {
    QJsonObject doc{{"items", panels}};
    if (!name.isNull())
        doc["name"] = name;
    return QJsonDocument(doc).toJson();
}

// An explore controller whose pictures come after a set time each, in one colour named by the
// picture's file, so that a test decides in which order decodings end.
class TimedExplore : public ExploreController {
    Q_OBJECT

public:
    QHash<QString, int> delayMs;

protected:
    QCoro::Task<ImageResult> loadPicture(QUrl source) override {
        QPointer<TimedExplore> self(this);
        const QString file = source.fileName();
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(delayMs.value(file, 0));
        co_await timer;
        if (!self)
            co_return ImageResult{QImage(), QStringLiteral("gone")};
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(QColor(file.section(QLatin1Char('.'), 0, 0)));
        co_return ImageResult{picture, {}};
    }
};

QRgb pixel(const QImage &image, int x, int y) { return image.pixel(x, y); }
} // namespace

class TestExplore : public QObject {
    Q_OBJECT

    std::unique_ptr<ServicesFixture> env;

    // Opens the scene in a window `width` wide; with `timed`, the pictures come from TimedExplore.
    template <class Controller = ExploreController>
    Controller *open(const QByteArray &doc, qreal width = 1000, std::function<void(Controller *)> prepare = {}) {
        env->writeDocument("explore", "scene", doc);
        env->openController(
            RouteName::ExploreSimple,
            [width, prepare] {
                auto c = std::make_unique<Controller>();
                c->setWindowWidth(width);
                if (prepare)
                    prepare(c.get());
                return c;
            },
            QStringLiteral("scene"));
        auto *c = qobject_cast<Controller *>(env->nav->currentController());
        if (c && !QTest::qWaitFor([c] { return !c->isLoading(); }, 5000))
            return nullptr;
        return c;
    }
    void writeImage(const QString &path, const QColor &colour) {
        QDir().mkpath(QFileInfo(env->contentDir() + path).path());
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        QVERIFY(image.save(env->contentDir() + path));
    }

private slots:
    void init() { env = Quiz::makeFixture(); }
    void cleanup() { env.reset(); }

    // The first view of a panel centres its picture in the window; each panel then keeps where
    // the learner dragged it, across switches.
    void panelsStandWhereTheLearnerLeftThem() {
        auto *c = open(scene({panel("one", {point("cow", 100, 100)}, {}, QRect(0, 0, 400, 300)),
                              panel("two", {point("pig", 10, 10)}, {}, QRect(100, 50, 200, 100))}));
        QVERIFY(c);
        QCOMPARE(c->offset(), QPointF(300, 0));
        c->dragBy(-50, 20);
        QCOMPARE(c->offset(), QPointF(250, 20));
        QCoro::waitFor(c->SetTabPanel(1));
        QCOMPARE(c->currentIndex(), 1);
        QCOMPARE(c->offset(), QPointF(300, 0)); // 500 - (100 + 100)
        QCoro::waitFor(c->SetTabPanel(0));
        QCOMPARE(c->offset(), QPointF(250, 20));
        QCOMPARE(c->panelNames(), (QStringList{"one", "two"}));
    }

    // Which point a tap chooses: anywhere on the drawn disc, or near a small one; the first listed
    // where two overlap; nothing beside them, which keeps the choice and says nothing.
    void tapsChooseWhatTheyTouch_data() {
        QTest::addColumn<QJsonArray>("points");
        QTest::addColumn<QPointF>("drag");
        QTest::addColumn<QPointF>("tap");
        QTest::addColumn<QString>("chosen");
        const QJsonArray one{point("cow", 100, 100)};
        QTest::newRow("the centre") << one << QPointF() << QPointF(120, 120) << "cow";
        QTest::newRow("the lower right of the disc") << one << QPointF() << QPointF(132, 132) << "cow";
        QTest::newRow("beside it, left") << one << QPointF() << QPointF(70, 100) << "";
        QTest::newRow("the box's corner, outside the disc") << one << QPointF() << QPointF(100, 100) << "";
        const QJsonArray overlapping{point("cow", 100, 100), point("pig", 110, 110)};
        QTest::newRow("overlap: the first listed") << overlapping << QPointF() << QPointF(125, 125) << "cow";
        QTest::newRow("only the second") << overlapping << QPointF() << QPointF(140, 140) << "pig";
        const QJsonArray small{point("hen", 100, 100, 10)};
        QTest::newRow("a small point: a comfortable target") << small << QPointF() << QPointF(118, 105) << "hen";
        QTest::newRow("after a drag, the moved disc") << one << QPointF(-50, 20) << QPointF(70, 140) << "cow";
        QTest::newRow("after a drag, the old place") << one << QPointF(-50, 20) << QPointF(120, 120) << "";
    }
    void tapsChooseWhatTheyTouch() {
        QFETCH(QJsonArray, points);
        QFETCH(QPointF, drag);
        QFETCH(QPointF, tap);
        QFETCH(QString, chosen);
        // A window 400 wide leaves the 400-wide picture where the document puts it.
        auto *c = open(scene({panel("one", points)}), 400);
        QVERIFY(c);
        QCOMPARE(c->offset(), QPointF(0, 0));
        c->dragBy(drag.x(), drag.y());
        QSignalSpy updates(c, &ScreenController::updated);
        QCOMPARE(c->selectAt(tap), !chosen.isEmpty());
        QCOMPARE(c->selectedPoint() ? c->selectedPoint()->name : QString(), chosen);
        QCOMPARE(updates.size(), chosen.isEmpty() ? 0 : 1);
        QTRY_COMPARE(Quiz::spoken(env->engine), chosen.isEmpty() ? QStringList() : QStringList{"speak:" + chosen});
    }

    void aMissedTapKeepsTheChoice() {
        auto *c = open(scene({panel("one", {point("cow", 100, 100)}), panel("two", {point("pig", 10, 10)})}), 400);
        QVERIFY(c);
        QVERIFY(!c->hasSelection());
        QCOMPARE(c->upperPointName(), QString());
        QVERIFY(c->selectAt({120, 120}));
        QTRY_COMPARE(Quiz::spoken(env->engine).size(), 1);
        QVERIFY(!c->selectAt({300, 20}));
        QCOMPARE(c->upperPointName(), QStringLiteral("COW"));
        QTest::qWait(50);
        QCOMPARE(Quiz::spoken(env->engine).size(), 1);
        // Another panel keeps the word, and it is still spoken, but no point of it is drawn chosen.
        QCoro::waitFor(c->SetTabPanel(1));
        QCOMPARE(c->upperPointName(), QStringLiteral("COW"));
        QVERIFY(!c->isSelected(0));
        c->speakTranslation();
        QTRY_COMPARE(Quiz::spoken(env->engine).last(), QStringLiteral("speak:cow-ru"));
    }

    // A drag only moves the panel: the controller tells no one but the canvas.
    void aDragSendsNoUpdate() {
        auto *c = open(scene({panel("one", {point("cow", 100, 100)})}), 400);
        QVERIFY(c);
        QSignalSpy updates(c, &ScreenController::updated);
        QSignalSpy moves(c, &ExploreBaseController::panelMoved);
        for (int i = 0; i < 10; ++i)
            c->dragBy(3, -2);
        QCOMPARE(updates.size(), 0);
        QCOMPARE(moves.size(), 10);
        QCOMPARE(c->offset(), QPointF(30, -20));
    }

    // Two switches in quick succession whose pictures come in reverse order: the panel shown last
    // keeps its own picture.
    void theLaterSwitchKeepsItsPicture() {
        auto *c = open<TimedExplore>(scene({panel("one", {}, "/images/red.png"), panel("two", {}, "/images/blue.png"),
                                            panel("three", {}, "/images/green.png")}),
                                     1000, [](TimedExplore *t) {
                                         t->delayMs = {{"blue.png", 300}, {"green.png", 20}};
                                     });
        QVERIFY(c);
        QCOMPARE(c->panelImage().pixel(0, 0), QColor(Qt::red).rgb());
        QPointer<TimedExplore> guard(c);
        c->showPanel(1); // blue, slow
        c->showPanel(2); // green, quick
        QTRY_VERIFY(!c->panelImage().isNull());
        QCOMPARE(c->panelImage().pixel(0, 0), QColor(QStringLiteral("green")).rgb());
        QTest::qWait(400); // the blue picture has come meanwhile, and was dropped
        QVERIFY(guard);
        QCOMPARE(c->currentIndex(), 2);
        QCOMPARE(c->panelImage().pixel(0, 0), QColor(QStringLiteral("green")).rgb());
    }

    // Leaving while a picture decodes: nothing is stored or announced afterwards.
    void leavingWhileAPictureComes() {
        auto *c = open<TimedExplore>(scene({panel("one", {}, "/images/red.png"), panel("two", {}, "/images/blue.png")}),
                                     1000, [](TimedExplore *t) { t->delayMs = {{"blue.png", 200}}; });
        QVERIFY(c);
        QPointer<TimedExplore> guard(c);
        c->showPanel(1);
        Navigator::instance()->back();
        QTRY_VERIFY(!guard);
        QTest::qWait(300);
    }

    // Scenes that have little to show: no panels, no list, a picture that cannot be read, no name.
    void scenesWithLittleToShow() {
        auto *none = open(scene({}));
        QVERIFY(none);
        QVERIFY(!none->hasPanels());
        QVERIFY(!none->selectAt({0, 0}));
        none->dragBy(5, 5);
        Navigator::instance()->back();

        auto *noList = open(R"({"name": "Empty"})");
        QVERIFY(noList);
        QVERIFY(!noList->hasPanels());
        QCOMPARE(noList->upperTitle(), QStringLiteral("EMPTY"));
        Navigator::instance()->back();

        QDir().mkpath(env->contentDir() + "/images");
        QFile broken(env->contentDir() + "/images/broken.png");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        auto *unreadable = open(scene({panel("one", {point("cow", 100, 100)}, "/images/broken.png")}, QString()), 400);
        QVERIFY(unreadable);
        QVERIFY(unreadable->hasPanels());
        QVERIFY(unreadable->panelImage().isNull());
        QCOMPARE(unreadable->title(), QString());
        QVERIFY(unreadable->selectAt({120, 120}));
        Navigator::instance()->back();

        // No picture, or a path that is refused: nothing is drawn, not the "no picture" mark.
        for (const QString &path : {QString(), QStringLiteral("../../etc/passwd")}) {
            auto *bare = open(scene({panel("one", {point("cow", 100, 100)}, path)}, QString()), 400);
            QVERIFY(bare);
            QTest::qWait(50);
            QVERIFY2(bare->panelImage().isNull(), qPrintable(path));
            QVERIFY(bare->selectAt({120, 120}));
            Navigator::instance()->back();
        }
    }

    void aSceneThatDoesNotLoadLeaves() {
        env->writeDocument("explore", "scene", R"({"items": [{"name": "no coordinates"}]})");
        env->openController(RouteName::ExploreSimple, &ExploreBinding::dependencies, QStringLiteral("scene"));
        QTRY_COMPARE(env->nav->currentRoute(), QStringLiteral("/bottom"));
    }

    // The canvas draws the panel's colour everywhere, the picture in its rectangle, and the
    // points, faint or (chosen) full; a drag moves picture and points together.
    void theCanvasDrawsThePanel() {
        writeImage("/images/explore/red.png", Qt::red);
        auto *c = open(scene({panel("one", {point("cow", 300, 50, 40), point("pig", 20, 200, 40)},
                                    "/images/explore/red.png", QRect(10, 10, 200, 100), "#0000FF")}),
                       400);
        QVERIFY(c);
        c->dragBy(-c->offset().x(), -c->offset().y()); // the document's own positions
        QVERIFY(!c->panelImage().isNull());
        c->selectPoint(1);

        ExploreCanvas canvas;
        canvas.setSize(QSizeF(400, 300));
        canvas.setController(c);
        const auto render = [&canvas] {
            QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            canvas.paint(&painter);
            return image;
        };
        QImage drawn = render();
        QCOMPARE(pixel(drawn, 5, 5), qRgb(0, 0, 255));     // the panel's colour
        QCOMPARE(pixel(drawn, 100, 60), qRgb(255, 0, 0));  // the picture
        QCOMPARE(pixel(drawn, 250, 250), qRgb(0, 0, 255)); // outside the picture
        // The faint point: violet at half over blue; the chosen one: full violet.
        const QColor faint = QColor::fromRgb(pixel(drawn, 320, 70));
        QVERIFY2(qAbs(faint.red() - 0x46) <= 2 && qAbs(faint.green() - 0x10) <= 2 && qAbs(faint.blue() - 0xD4) <= 2,
                 qPrintable(faint.name()));
        QCOMPARE(pixel(drawn, 40, 220), ExploreCanvas::PointColour);

        QCOMPARE(pixel(drawn, 180, 20), qRgb(255, 0, 0));
        QCOMPARE(pixel(drawn, 20, 120), qRgb(0, 0, 255));

        c->dragBy(-50, 20);
        drawn = render();
        QCOMPARE(pixel(drawn, 180, 20), qRgb(0, 0, 255)); // the picture has moved away from here
        QCOMPARE(pixel(drawn, 20, 120), qRgb(255, 0, 0)); // and covers this now
        QCOMPARE(QColor::fromRgb(pixel(drawn, 270, 90)).name(), faint.name()); // the point moved too
        QCOMPARE(pixel(drawn, 320, 70), qRgb(0, 0, 255));
    }

    // A panel without colour and without a picture draws its points on nothing at all.
    void aBarePanelDrawsItsPointsOnly() {
        auto *c = open(scene({panel("one", {point("cow", 100, 100)}, "/images/missing.png")}), 400);
        QVERIFY(c);
        ExploreCanvas canvas;
        canvas.setSize(QSizeF(400, 300));
        canvas.setController(c);
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        canvas.paint(&painter);
        painter.end();
        QCOMPARE(qAlpha(image.pixel(5, 5)), 0);
        QVERIFY(qAbs(qAlpha(image.pixel(120, 120)) - 128) <= 1);
    }
};

QTEST_MAIN(TestExplore)
#include "tst_explore.moc"
