// The explore screen as a learner meets it: a tap on a drawn point, a drag that chooses nothing,
// the chips, the information row, and the whole scene by keyboard.
#include "core/services/loc_service.h"
#include "modules/activities/explore_card/explore_controller.h"
#include "quiz_fixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {
QByteArray twoPanels() {
    const auto point = [](const char *name, int x, int y) {
        return QJsonObject{{"name", name}, {"transcription", ""}, {"pointX", x}, {"pointY", y}, {"pointZ", 0},
                           {"pointH", 40}, {"pointW", 40},        {"pointType", 0},
                           {"translates", QJsonArray{QJsonObject{{"lang", "ru-RU"}, {"name", "перевод"}}}}};
    };
    const auto panel = [](const char *name, const QJsonArray &points) {
        return QJsonObject{{"name", name}, {"imageX", 0}, {"imageY", 0}, {"imageZ", 0}, {"imageH", 300},
                           {"imageW", 400}, {"bgcolor", "#FFF8E1"}, {"points", points}};
    };
    return QJsonDocument(QJsonObject{{"name", "Yard"},
                                     {"items", QJsonArray{panel("Yard", {point("cow", 100, 100), point("pig", 250, 150),
                                                                         point("far", 1500, 100)}),
                                                          panel("Field", {point("tractor", 50, 50)})}}})
        .toJson();
}
} // namespace

class TestExploreView : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> env;
    Navigator *nav = Navigator::instance();

    ExploreController *show() {
        nav->toNamed(RouteName::ExploreSimple, QStringLiteral("yard"));
        auto *c = qobject_cast<ExploreController *>(nav->currentController());
        const auto ready = [this, c] {
            QQuickItem *page = nav->currentItem();
            QQuickItem *focused = window()->activeFocusItem();
            // Taps land where they aim once the screen has slid in.
            return !c->isLoading() && page && qFuzzyIsNull(page->x()) && focused &&
                   (focused == page || page->isAncestorOf(focused));
        };
        if (!c || !QTest::qWaitFor(ready, 5000))
            return nullptr;
        return c;
    }
    QQuickWindow *window() const { return env->window(); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(window(), k, m); }
    // Where a canvas position is in the window.
    static QPoint onCanvas(QPointF at) {
        return AppFixture::screenItem("canvas")->mapToScene(at).toPoint();
    }
    static QString info() { return AppFixture::screenItem("pointName")->property("text").toString(); }
    static bool buttonsShown() {
        return AppFixture::screenItem("playButton")->isVisible() &&
               AppFixture::screenItem("translateButton")->isVisible();
    }

private slots:
    void init() {
        AppFixture::Options options;
        options.server = ServicesFixture::Server::None;
        env = std::make_unique<AppFixture>(options);
        env->writeDocument("explore", "yard", twoPanels());
        QVERIFY(env->start(RouteName::NotFound));
        window()->resize(600, 700);
    }
    void cleanup() { env.reset(); }

    // Before a tap the row says what to do and has no buttons; a tap on the drawn point chooses
    // and says it; a drag moves the picture and chooses nothing; another panel keeps the word.
    void tapDragAndSwitch() {
        auto *c = show();
        QVERIFY(c);
        QCOMPARE(c->offset(), QPointF(100, 0)); // 300 - (0 + 200)
        QCOMPARE(info(), LocService::I()->Level_TapPoint());
        QVERIFY(!buttonsShown());

        QTest::mouseClick(window(), Qt::LeftButton, {}, onCanvas(QPointF(230, 130)));
        QCOMPARE(info(), QStringLiteral("COW"));
        QVERIFY(buttonsShown());
        QTRY_COMPARE(Quiz::spoken(env->engine), QStringList{"speak:cow"});

        QSignalSpy updates(c, &ScreenController::updated);
        const QPoint from = onCanvas(QPointF(380, 170)); // the pig
        QTest::mousePress(window(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= 5; ++i)
            QTest::mouseMove(window(), from + QPoint(-10 * i, 4 * i));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, from + QPoint(-50, 20));
        QCOMPARE(c->offset(), QPointF(50, 20));
        QCOMPARE(updates.size(), 0);
        QCOMPARE(info(), QStringLiteral("COW"));
        // The stand-ins follow the drawn points.
        QQuickItem *cow = AppFixture::screenItem("point0");
        QCOMPARE(cow->mapToItem(AppFixture::screenItem("canvas"), QPointF(cow->width() / 2, cow->height() / 2)),
                 QPointF(170, 140));

        AppFixture::click(AppFixture::screenItem("chip1"));
        QTRY_COMPARE(c->currentIndex(), 1);
        QCOMPARE(info(), QStringLiteral("COW"));
        AppFixture::click(AppFixture::screenItem("translateButton"));
        QTRY_COMPARE(Quiz::spoken(env->engine).last(), QStringLiteral("speak:перевод"));
        AppFixture::click(AppFixture::screenItem("chip0"));
        QTRY_COMPARE(c->currentIndex(), 0);
        QCOMPARE(c->offset(), QPointF(50, 20));
    }

    // Tab reaches the points in order, Enter chooses and says one, an arrow goes to the next, a
    // point beyond the canvas is brought into sight, and Ctrl with an arrow pans.
    void theSceneByKeyboard() {
        auto *c = show();
        QVERIFY(c);
        QQuickItem *cow = AppFixture::screenItem("point0");
        for (int i = 0; i < 20 && window()->activeFocusItem() != cow; ++i)
            key(Qt::Key_Tab);
        QCOMPARE(window()->activeFocusItem(), cow);
        key(Qt::Key_Return);
        QCOMPARE(c->upperPointName(), QStringLiteral("COW"));
        QTRY_COMPARE(Quiz::spoken(env->engine), QStringList{"speak:cow"});
        key(Qt::Key_Right);
        QCOMPARE(window()->activeFocusItem(), AppFixture::screenItem("point1"));
        key(Qt::Key_Space);
        QCOMPARE(c->upperPointName(), QStringLiteral("PIG"));

        key(Qt::Key_Right); // the third point lies far to the right of the picture
        QQuickItem *far = AppFixture::screenItem("point2");
        QCOMPARE(window()->activeFocusItem(), far);
        QQuickItem *canvas = AppFixture::screenItem("canvas");
        const QRectF seen = far->mapRectToItem(canvas, QRectF(0, 0, far->width(), far->height()));
        QVERIFY2(QRectF(0, 0, canvas->width(), canvas->height()).contains(seen), qPrintable(QString::number(seen.x())));

        const QPointF before = c->offset();
        key(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(c->offset(), before + QPointF(40, 0));
        key(Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(c->offset(), before + QPointF(40, -40));
        QCOMPARE(window()->activeFocusItem(), far);
    }

    // In a window narrower than the picture the scene is scaled down, picture and points alike:
    // the picture is seen whole and a tap on a drawn point still chooses it; a drag follows the
    // pointer.
    void aNarrowWindowShowsThePictureWhole() {
        window()->resize(250, 700);
        QTRY_COMPARE(window()->width(), 250);
        auto *c = show();
        QVERIFY(c);
        QQuickItem *canvas = AppFixture::screenItem("canvas");
        QQuickItem *area = canvas->parentItem()->parentItem();
        const QRectF picture = canvas->mapRectToItem(area, QRectF(c->offset(), QSizeF(400, 300)));
        QVERIFY2(QRectF(0, 0, area->width(), area->height()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(picture),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(picture.x()).arg(picture.y()).arg(picture.width()).arg(picture.height())));
        QVERIFY(picture.width() < 260 && picture.width() > 200);

        QTest::mouseClick(window(), Qt::LeftButton, {}, onCanvas(c->offset() + QPointF(130, 130)));
        QCOMPARE(c->upperPointName(), QStringLiteral("COW"));
        const QPointF before = c->offset();
        const QPoint from = onCanvas(c->offset() + QPointF(280, 170));
        QTest::mousePress(window(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= 5; ++i)
            QTest::mouseMove(window(), from + QPoint(-10 * i, 0));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, from + QPoint(-50, 0));
        // 50 window pixels are more of the scene's own, which is drawn smaller
        QVERIFY2(c->offset().x() < before.x() - 55, qPrintable(QString::number(c->offset().x() - before.x())));
        QCOMPARE(c->upperPointName(), QStringLiteral("COW"));
    }

    // Each point is named for screen readers by its word.
    void pointsAreNamed() {
        QVERIFY(show());
        QQuickItem *pig = AppFixture::screenItem("point1");
        QVERIFY(pig);
        QString name;
        for (QObject *child : pig->children()) {
            if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
                name = child->property("name").toString();
        }
        QCOMPARE(name, QStringLiteral("pig"));
    }
};

QTEST_MAIN(TestExploreView)
#include "tst_explore_view.moc"
