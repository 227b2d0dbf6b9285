/*
 * Follows the star rating from number to pixels. The first tests check the plain functions that
 * split a value into five fills and derive the step from a quiz minimum. The later ones load the
 * QML element in an engine set up by App::prepareEngine(), without starting the application. The
 * last test compares grabbed images of the window, using the values 0 and 5 as references for an
 * empty and a full star.
 */
#include "app/app.h"
#include "core/base/base_controller.h"
#include "core/theme/theme.h"
#include "utils/ui_helpers.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <limits>

using Fills = QList<qreal>;

class TestRating : public QObject {
    Q_OBJECT
private slots:
    void fills_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<Fills>("expected");
        QTest::newRow("zero: all empty") << 0.0 << Fills{0, 0, 0, 0, 0};
        // The value is right answers divided by step: 3 / 2 = 1.5 fills one star and half of the
        // next.
        QTest::newRow("3 right, step 2") << 1.5 << Fills{1, 0.5, 0, 0, 0};
        QTest::newRow("4 right, step 3") << 4.0 / 3.0 << Fills{1, 1.0 / 3.0, 0, 0, 0};
        QTest::newRow("exactly two") << 2.0 << Fills{1, 1, 0, 0, 0};
        QTest::newRow("just under five") << 4.75 << Fills{1, 1, 1, 1, 0.75};
        QTest::newRow("five") << 5.0 << Fills{1, 1, 1, 1, 1};
        QTest::newRow("above five") << 7.0 << Fills{1, 1, 1, 1, 1};
        // A step of 0 makes the division infinite, or not a number when there are no right answers
        // either. The first must give full stars and the second empty ones.
        QTest::newRow("infinity (step 0)") << std::numeric_limits<double>::infinity() << Fills{1, 1, 1, 1, 1};
        QTest::newRow("not a number (0/0)")
            << std::numeric_limits<double>::quiet_NaN() << Fills{0, 0, 0, 0, 0};
        QTest::newRow("negative") << -1.0 << Fills{0, 0, 0, 0, 0};
    }
    void fills() {
        QFETCH(double, value);
        QFETCH(Fills, expected);
        const Fills got = Ui::ratingFills(value);
        QCOMPARE(got.size(), 5);
        // qFuzzyCompare is relative and does not work against 0, so 1 is added to both sides.
        for (int i = 0; i < 5; ++i)
            QVERIFY2(qFuzzyCompare(1.0 + got[i], 1.0 + expected[i]),
                     qPrintable(QString("star %1: %2").arg(i).arg(got[i])));
    }

    void starStep_data() {
        QTest::addColumn<std::optional<double>>("minQuiz");
        QTest::addColumn<int>("expected");
        // The expected steps are a fifth of the minimum, rounded: 12 / 5 = 2.4 gives 2, 13 / 5 =
        // 2.6 gives 3, and the 10 taken for an absent value gives 2.
        QTest::newRow("absent means 10") << std::optional<double>() << 2;
        QTest::newRow("12") << std::optional<double>(12) << 2;
        QTest::newRow("13") << std::optional<double>(13) << 3;
        QTest::newRow("half rounds up") << std::optional<double>(7.5) << 2;
        QTest::newRow("20") << std::optional<double>(20) << 4;
        QTest::newRow("below 3 gives 0") << std::optional<double>(2) << 0;
        QTest::newRow("negative gives 0") << std::optional<double>(-40) << 0;
        // The result must be capped while still a double, since converting one outside the range
        // of int is undefined.
        QTest::newRow("far beyond an int") << std::optional<double>(1e300) << 200000;
    }
    void starStep() {
        QFETCH(std::optional<double>, minQuiz);
        QFETCH(int, expected);
        QCOMPARE(BaseController::starStepFor(minQuiz), expected);
    }

    // The rating element must draw whatever value it is given, a step of 0 included.
    void ratingElementDrawsEveryValue_data() {
        QTest::addColumn<double>("value");
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("inf") << std::numeric_limits<double>::infinity();
        QTest::newRow("half") << 0.5;
    }
    void ratingElementDrawsEveryValue() {
        QFETCH(double, value);
        QQmlEngine engine;
        App::prepareEngine(&engine);
        QQmlComponent component(&engine);
        // The URL names no real file. It is the base for relative lookups and the name shown in
        // error messages.
        component.setData("import Wordlane\nRating {}", QUrl("file:///probe/RatingProbe.qml"));
        QTRY_VERIFY(!component.isLoading());
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        // The value is set during creation, so the element's bindings meet it from the start and
        // not after a first pass with a default. The object is declared after the engine and so is
        // destroyed before it.
        std::unique_ptr<QObject> object(component.createWithInitialProperties({{"value", value}}));
        QVERIFY2(object, qPrintable(component.errorString()));
        auto *row = qobject_cast<QQuickItem *>(object.get());
        QVERIFY(row);
        QCOMPARE(row->height(), 38.0);
        QCOMPARE(row->childItems().size(), 6); // five stars and the repeater
    }


    // What the learner sees: each star drawn in the filled colour as far as the value reaches.
    // Star by star, the share of the glyph drawn filled: 1 for a whole star, about half for 2.5's
    // third, 0 beyond.
    void starsAreDrawnFilled_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<Fills>("expected");
        QTest::newRow("0 of 5") << 0.0 << Fills{0, 0, 0, 0, 0};
        QTest::newRow("2.5 of 5") << 2.5 << Fills{1, 1, 0.5, 0, 0};
        QTest::newRow("5 of 5") << 5.0 << Fills{1, 1, 1, 1, 1};
    }
    void starsAreDrawnFilled() {
        QFETCH(double, value);
        QFETCH(Fills, expected);
        QQmlEngine engine;
        App::prepareEngine(&engine);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Wordlane\n"
                          "Window { width: 260; height: 60; color: 'white'; visible: true\n"
                          "  Rating { objectName: 'rating'; x: 10; y: 10 } }",
                          QUrl("file:///probe/RatingWindow.qml"));
        QTRY_VERIFY(!component.isLoading());
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> object(component.create());
        auto *window = qobject_cast<QQuickWindow *>(object.get());
        QVERIFY(window);
        auto *rating = window->findChild<QQuickItem *>("rating");
        QVERIFY(rating);
        // A window that is not exposed may not be rendered, and the grabbed images would then show
        // nothing to compare.
        QVERIFY(QTest::qWaitForWindowExposed(window));

        // The glyph's own pixels: those drawn in either colour with the value at 0 and at 5.
        const auto shot = [&](double v) {
            rating->setProperty("value", v);
            QCoreApplication::processEvents();
            return window->grabWindow();
        };
        // The same window is grabbed three times, so position, size and smoothing agree and only
        // the value differs.
        const QImage none = shot(0), all = shot(5), drawn = shot(value);
        const QColor filled = Theme().ratingFilled;
        // Sums the differences of the three channels, 765 at most. The margin of 60 takes in
        // slightly blended pixels but leaves out most of a glyph's soft edge.
        const auto isFilled = [&filled](QRgb pixel) {
            const QColor c(pixel);
            return std::abs(c.red() - filled.red()) + std::abs(c.green() - filled.green()) +
                       std::abs(c.blue() - filled.blue()) < 60;
        };
        QList<QQuickItem *> stars = rating->childItems();
        // The repeater is a child item too. Without it, index i is star i.
        stars.removeIf([](QQuickItem *item) { return item->inherits("QQuickRepeater"); });
        QCOMPARE(stars.size(), 5);
        for (int i = 0; i < 5; ++i) {
            // toAlignedRect() rounds outwards, so the rectangle is cut to the image to keep
            // pixel() within its bounds.
            const QRect r = stars.at(i)->mapRectToScene(QRectF(0, 0, stars.at(i)->width(), stars.at(i)->height()))
                                .toAlignedRect() & QRect(QPoint(), drawn.size());
            int glyph = 0, lit = 0, litWhenNone = 0;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    // Each bool adds 0 or 1. The full image gives the glyph's size, the image
                    // under test its lit part.
                    glyph += isFilled(all.pixel(x, y));
                    lit += isFilled(drawn.pixel(x, y));
                    litWhenNone += isFilled(none.pixel(x, y));
                }
            }
            // Guards the division below and makes sure that there are enough pixels for a
            // meaningful share.
            QVERIFY2(glyph > 100, qPrintable(QStringLiteral("star %1 is not drawn filled at 5 of 5").arg(i)));
            // Shows that neither the background nor the empty colour passes for the filled one,
            // which would raise each share.
            QCOMPARE(litWhenNone, 0);
            const double share = double(lit) / glyph;
            // A half star passes from just above 0.35 to just below 0.65, which leaves room for
            // the glyph's uneven shape and its smoothed edges.
            QVERIFY2(std::abs(share - expected.at(i)) < 0.15,
                     qPrintable(QStringLiteral("star %1 is %2 filled, not %3").arg(i).arg(share).arg(expected.at(i))));
        }
    }
};

// Rendering and grabbing windows needs a GUI application object.
QTEST_MAIN(TestRating)
#include "tst_rating.moc"
