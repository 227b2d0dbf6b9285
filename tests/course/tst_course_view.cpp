/*
 * Drives the course screen of an application started in-process and checks what it shows, where
 * its buttons lead and how it fails. For each data row, init() builds a new AppFixture whose
 * server answers the test module, and cleanup() destroys it. openModule() then stacks "/module" on
 * the not-found page, so the depth is 2 on the course and 3 once an activity has opened.
 * openSheet() needs the course on top, since it clicks the first tile and waits for the popup.
 * Most checks read named items of the current screen, the navigator's route, depth and argument,
 * or signal spies.
 */
#include "app_fixture.h"
#include "modules/course/course_controller.h"
#include "shared/chooser/activity_chooser.h"

#include <QAccessible>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

namespace {
// A file that cannot be opened gives an empty array and no message, so a wrong name shows up only
// later, in the tests that wait for the module.
QByteArray fixture(const char *name) {
    QFile file(QStringLiteral(TEST_SOURCE_DIR "/fixtures/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Routes whose screens may not exist yet open the not-found page with the same argument.
bool openedRoute(const QString &route) {
    // A route that findRoute knows must be the current one. Landing on the not-found page counts
    // only for a route it does not know, so a broken jump to an existing screen still fails.
    const QString current = Navigator::instance()->currentRoute();
    return current == route || (!Navigator::instance()->findRoute(route) && current == RouteName::NotFound);
}
} // namespace

class TestCourseView : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> env;
    // Fetched once, when the test object is constructed, and used by all the tests, while env is
    // replaced around each of them.
    Navigator *nav = Navigator::instance();

    // Null while another kind of controller is current, which is why openModule tests it before
    // asking whether it is loading.
    CourseController *course() const { return qobject_cast<CourseController *>(nav->currentController()); }
    // Searches the current screen only. The chooser's rows are reached through the popup helpers
    // of AppFixture instead.
    QQuickItem *item(const QString &name) const { return AppFixture::findItem(nav->currentItem(), name); }

    // Opens the test module over the not-found page and waits until its buttons are drawn.
    bool openModule(bool devmode) {
        // Set before the screen is opened, so that its first load already sees the wanted mode.
        env->config->setIsDevmodeOn(devmode);
        if (!env->start(RouteName::NotFound))
            return false;
        // The argument is a pair in this order: the name of the module's file, then the title to
        // show.
        nav->toNamed(QStringLiteral("/module"),
                     QStringList{QStringLiteral("test_module"), QStringLiteral("Test")});
        // The order matters: the controller must exist before it is asked about loading, and the
        // tile is looked for last. A module whose first category shows no activity would make this
        // time out and return false.
        return QTest::qWaitFor([this] { return course() && !course()->isLoading() && item("activity_0_0"); });
    }

    // Opens the chooser of the first activity (a UNIVERSAL one) and waits until it is open.
    QObject *openSheet() {
        // Stays null if the popup has not opened by the end of the wait. The result of the wait is
        // dropped because the pointer tells the same, so callers must verify it before use.
        AppFixture::click(item("activity_0_0"));
        QObject *sheet = nullptr;
        (void)QTest::qWaitFor([&sheet] { return (sheet = AppFixture::openPopup("activitySheet")) != nullptr; });
        return sheet;
    }

private slots:
    void init() {
        env = std::make_unique<AppFixture>();
        QVERIFY(env->isValid());
        // The answer is registered before any test can open the module. Tests that need a
        // dictionary add their own answer on top of this one.
        env->server.respond("/module/test_module.json", 200, fixture("test_module.json"));
    }
    void cleanup() {
        env.reset();
    }

    void categoriesAreDescribedOnceForANewLanguage() {
        QVERIFY(openModule(false));
        // Created after the load, so that only signals caused by the language change are counted.
        // The count is compared without waiting, so the signal has to come from within setLangUi.
        QSignalSpy described(course(), &CourseController::catsChanged);
        env->config->setLangUi(QStringLiteral("ru_RU"));
        QCOMPARE(described.size(), 1);
        const auto first = course()->cats().first().value<CourseCategory>();
        QVERIFY2(first.accessibleAutoName.startsWith(QString::fromUtf8("Режим авто")),
                 qPrintable(first.accessibleAutoName));
        // The mark of an activity that cannot be played is read in the interface language too.
        const auto unsupported = first.activities.at(1).value<CourseActivity>();
        // Index 1 is "Odd One" only because developer mode is off; with it on, "Dev Cards" takes
        // that place.
        QVERIFY(unsupported.isUnsupported);
        QVERIFY2(unsupported.accessibleName.endsWith(QString::fromUtf8(", не поддерживается")),
                 qPrintable(unsupported.accessibleName));
    }

    void titleAndHeadings() {
        QVERIFY(openModule(false));
        QCOMPARE(course()->title(), QStringLiteral("Test"));
        QCOMPARE(course()->moduleName(), QStringLiteral("test_module"));
        // Categories without activities leave no trace; a nameless one is "no_cat"; one whose only
        // activity is for developers keeps its heading.
        QStringList headings;
        // The loop ends at the first number with no item, so the categories shown must be numbered
        // without gaps. A category that is left out must not use up a number.
        for (int i = 0; QQuickItem *cat = item(QStringLiteral("category_%1").arg(i)); ++i)
            headings << AppFixture::findItem(cat, "categoryName")->property("text").toString();
        QCOMPARE(headings, (QStringList{"Words", "no_cat", "Dev only"}));
        // "Dev only" is category 2. Its heading is there, but its single activity is hidden while
        // developer mode is off.
        QVERIFY(!item("activity_2_0"));
    }

    void developerActivitiesFollowDevMode_data() {
        QTest::addColumn<bool>("devmode");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("devMarkAt");
        // No index equals -1, so in this row every developer mark has to be hidden.
        QTest::newRow("off") << false << QStringList{"All Words", "Odd One", "Cards"} << -1;
        QTest::newRow("on") << true << QStringList{"All Words", "Dev Cards", "Odd One", "Cards"} << 1;
    }
    void developerActivitiesFollowDevMode() {
        QFETCH(bool, devmode);
        QFETCH(QStringList, titles);
        QFETCH(int, devMarkAt);
        QVERIFY(openModule(devmode));
        QStringList shown;
        for (int i = 0; QQuickItem *button = item(QStringLiteral("activity_0_%1").arg(i)); ++i) {
            shown << AppFixture::findItem(button, "activityTitle")->property("text").toString();
            // isVisible() also takes the parents into account, so a mark inside a hidden parent
            // counts as hidden.
            QCOMPARE(AppFixture::findItem(button, "devMark")->isVisible(), i == devMarkAt);
        }
        // Comparing the whole list also catches a loop that found no button and so checked no
        // mark.
        QCOMPARE(shown, titles);
        QCOMPARE(item("activity_2_0") != nullptr, devmode);
    }

    void marksAndCounter_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("unsupported");
        QTest::addColumn<bool>("counterShown");
        QTest::addColumn<QString>("counter");
        // The tiles are numbered as they are with developer mode off: 0_0 is "All Words", 0_1 "Odd
        // One", 0_2 "Cards", and 1_0 the first tile of the nameless category.
        QTest::newRow("numAct 25") << "activity_0_0" << false << true << "25";
        QTest::newRow("aType in other case is unsupported") << "activity_0_1" << true << false << "";
        QTest::newRow("no numAct, no counter") << "activity_0_2" << false << false << "";
        // A count of zero differs from a missing one: 0 shows the counter with the text "0", while
        // an activity without numAct shows none.
        QTest::newRow("numAct 0 is still shown") << "activity_1_0" << false << true << "0";
    }
    void marksAndCounter() {
        QFETCH(QString, button);
        QFETCH(bool, unsupported);
        QFETCH(bool, counterShown);
        QFETCH(QString, counter);
        QVERIFY(openModule(false));
        QQuickItem *b = item(button);
        QVERIFY(b);
        QCOMPARE(AppFixture::findItem(b, "unsupportedMark")->isVisible(), unsupported);
        QCOMPARE(AppFixture::findItem(b, "counter")->isVisible(), counterShown);
        if (counterShown)
            QCOMPARE(AppFixture::findItem(b, "counterText")->property("text").toString(), counter);
    }

    void pictureComesThroughTheRepository() {
        QVERIFY(openModule(false));
        // The expected address is built from the server's own, so the module's picture path must
        // have been resolved against the server the content came from.
        QCOMPARE(AppFixture::findItem(item("activity_0_0"), "activityImage")->property("source").toUrl(),
                 QUrl(env->server.url("/img/all.png")));
        // No "img": the no-image picture.
        QCOMPARE(AppFixture::findItem(item("activity_0_2"), "activityImage")->property("source").toUrl(),
                 WordlaneLevelsRepo::noImageSource());
    }

    // A screen reader hears an activity as a button, as it hears the chooser's entries.
    void activitiesAreReadAsButtons() {
        QVERIFY(openModule(false));
        QAccessible::setActive(true);
        // Switches accessibility off again on every way out, including the early return of a
        // failed QVERIFY, so that the setting does not reach later tests.
        const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
        QCOMPARE(QAccessible::queryAccessibleInterface(item("activity_0_0"))->role(), QAccessible::Button);
        QObject *sheet = openSheet();
        QVERIFY(sheet);
        QQuickItem *entry = AppFixture::popupItem(sheet, "sheetEntry_0");
        QVERIFY(entry);
        QCOMPARE(QAccessible::queryAccessibleInterface(entry)->role(), QAccessible::Button);
    }

    void unsupportedTapShowsTheSnackbarOnly() {
        QVERIFY(openModule(false));
        QSignalSpy snack(nav, &Navigator::snackbarShown);
        AppFixture::click(item("activity_0_1"));
        QCOMPARE(snack.size(), 1);
        QCOMPARE(snack[0][0].toString(), QStringLiteral("Not implemented yet"));
        QCOMPARE(snack[0][1].toString(), QStringLiteral("sorry"));
        // The tap must not open a screen as well as showing the message.
        QCOMPARE(nav->currentRoute(), QStringLiteral("/module"));
    }

    void activityTapOpensItsRouteWithItsContent_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("argument");
        QTest::newRow("ListSwipe") << "activity_0_2"
                                   << "/dict-card"
                                   << "animals";
        QTest::newRow("Explore") << "activity_1_0"
                                 << "/explore-simple"
                                 << "farm";
    }
    void activityTapOpensItsRouteWithItsContent() {
        QFETCH(QString, button);
        QFETCH(QString, route);
        QFETCH(QString, argument);
        QVERIFY(openModule(false));
        AppFixture::click(item(button));
        QVERIFY(openedRoute(route));
        // This holds on the not-found page too, since it is opened with the same argument.
        QCOMPARE(nav->currentController()->argument().toString(), argument);
        // Three screens: the not-found page at the bottom, the course, and the screen just opened.
        QCOMPARE(nav->depth(), 3);
    }

    void moduleThatCannotBeLoadedLeavesWithTheErrorSnackbar() {
        QVERIFY(env->start(RouteName::NotFound));
        QSignalSpy snack(nav, &Navigator::snackbarShown);
        // No answer is registered for this module, so its load fails.
        nav->toNamed(QStringLiteral("/module"),
                     QStringList{QStringLiteral("no_such_module"), QStringLiteral("X")});
        // The failure arrives later, so the depth is polled. It goes from 2 back to 1 when the
        // course screen leaves by itself.
        QTRY_COMPARE(nav->depth(), 1);
        QCOMPARE(nav->currentRoute(), RouteName::NotFound);
        QCOMPARE(snack.size(), 1);
        QCOMPARE(snack[0][0].toString(), QStringLiteral("Error"));
        QCOMPARE(snack[0][1].toString(),
                 QStringLiteral("Try updating the content or check your internet connection"));
        QCOMPARE(snack[0][2].toInt(), 5000);
        QCOMPARE(snack[0][3].value<QColor>(), QColor(Qt::white));
    }

    void leavingWhileLoadingDoesNotPopTheScreenBelow() {
        QVERIFY(env->start(RouteName::NotFound));
        QSignalSpy snack(nav, &Navigator::snackbarShown);
        // Puts a second screen under the course. If the late failure popped once more, the depth
        // would fall from 2 to 1 and the route would be the not-found page.
        nav->toNamed(QStringLiteral("/settings"));
        nav->toNamed(QStringLiteral("/module"),
                     QStringList{QStringLiteral("gone_module"), QStringLiteral("X")});
        nav->back(); // before the server has answered
        // The repository logs the failed read, then the course screen's load resumes at once.
        static QStringList logged;
        // The list is static because a message handler is a plain function pointer, so the lambda
        // below can capture nothing. Being static it outlives a run, hence the clearing.
        logged.clear();
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &text) {
                logged << text;
                previous(type, context, text);
            });
        // The wait keeps events running until a logged line names the module, which proves that
        // the failure has happened before anything is compared.
        const bool failed = QTest::qWaitFor([] { return logged.filter("gone_module").size() > 0; });
        // Put back before the check, because a failing QVERIFY returns at once and would leave
        // this test's handler installed.
        qInstallMessageHandler(previous);
        QVERIFY(failed);
        QCOMPARE(nav->currentRoute(), QStringLiteral("/settings"));
        QCOMPARE(nav->depth(), 2);
        QCOMPARE(snack.size(), 0);
    }

    void chooserHeight_data() {
        QTest::addColumn<int>("windowHeight");
        QTest::addColumn<double>("sheetHeight");
        // The expected height is 85% of the window's, but at most 750. For 882 that is 749.7, just
        // under the limit; 883 would give 750.55 and 1000 would give 850, so both become 750.
        QTest::newRow("600") << 600 << 510.0;
        QTest::newRow("882") << 882 << 749.7;
        QTest::newRow("883") << 883 << 750.0;
        QTest::newRow("1000") << 1000 << 750.0;
    }
    void chooserHeight() {
        QFETCH(int, windowHeight);
        QFETCH(double, sheetHeight);
        QVERIFY(openModule(false));
        env->window()->resize(480, windowHeight);
        // The window system may apply a new size later, so the sheet is opened only once the
        // height has arrived.
        QTRY_COMPARE(env->window()->height(), windowHeight);
        QObject *sheet = openSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->property("height").toDouble(), sheetHeight);
        // The heading keeps the blanks of the title, while the popup's name has the leading one
        // removed and the inner three reduced to one.
        QCOMPARE(sheet->property("heading").toString(), QStringLiteral(" ALL   WORDS"));
        QCOMPARE(AppFixture::popupName(sheet), QStringLiteral("ALL WORDS"));
        QCOMPARE(sheet->property("entries").toList().size(), 7);
    }

    void chooserEntryOpensTheActivityAndBackReturnsToTheCourse() {
        env->server.respond("/dict/all_dict.json", 200, ServicesFixture::dictionary("All", {"cat|кошка"}));
        QVERIFY(openModule(false));
        QObject *sheet = openSheet();
        QVERIFY(sheet);
        // Entries count from 0, so number 4 is the fifth of the chooser's list, "/dict-match".
        QQuickItem *entry = AppFixture::findItem(AppFixture::popupContent(sheet), "sheetEntry_4");
        QVERIFY(entry);
        AppFixture::click(entry);
        QTRY_COMPARE(nav->openPopupCount(), 0);
        QTRY_VERIFY(openedRoute("/dict-match"));
        QCOMPARE(nav->currentController()->argument().toString(), QStringLiteral("all_dict"));
        // One step back leads to the course itself, with no chooser in between.
        nav->back();
        QCOMPARE(nav->currentRoute(), QStringLiteral("/module"));
    }

    // A double click on a tile: the first click opens the chooser, the second lands on the row
    // that has just appeared under the pointer and must choose nothing. Once a double click's
    // time has passed, the same click chooses.
    void doubleClickOnATileOpensTheChooserOnly() {
        env->server.respond("/dict/all_dict.json", 200, ServicesFixture::dictionary("All", {"cat|кошка"}));
        QVERIFY(openModule(false));
        QQuickWindow *window = env->window();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Gives the middle of an item in scene coordinates, which is what a mouse event sent to
        // the window expects.
        auto centre = [](QQuickItem *item) {
            return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        };
        // The screen has come to rest (a sliding screen takes no clicks).
        QTRY_VERIFY(qFuzzyIsNull(nav->currentItem()->x()) && !nav->currentItem()->parentItem()->property("busy").toBool());
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(item("activity_0_0")));
        QTRY_COMPARE(nav->openPopupCount(), 1);
        QQuickItem *entry = nullptr;
        // The popup is looked up by name as a child of the navigator, so the second click can
        // follow as soon as the row exists.
        QTRY_VERIFY((entry = AppFixture::findItem(AppFixture::popupContent(nav->findChild<QObject *>("activitySheet")),
                                                  "sheetEntry_0")));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(entry));
        // Lasts longer than a double click may take. A wrong choice gets time to show itself, and
        // the next click no longer counts as part of the pair.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        QCOMPARE(nav->currentRoute(), QStringLiteral("/module"));
        QCOMPARE(nav->openPopupCount(), 1);

        // The same row is clicked again at the same kind of spot, and this time it must choose, so
        // the guard is shown to end.
        QTRY_VERIFY(AppFixture::openPopup("activitySheet"));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(entry));
        QTRY_VERIFY(openedRoute("/dict-card"));
    }

    // Down and Up walk the activities one at a time, in Tab's order, and stop at the ends of the
    // list (the scroll view alone jumps a whole category at a press).
    void arrowsWalkTheListOneControlAtATime() {
        QVERIFY(openModule(true));
        QQuickWindow *window = env->window();
        window->requestActivate();
        // Key presses and the active focus item depend on the window being active.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QQuickItem *column = item("courseColumn");
        QQuickItem *first = AppFixture::findItem(item("category_0"), "categoryAuto");
        // The controls a key visits from where the focus is, until it leaves the list or stays put.
        auto walk = [&](Qt::Key key) {
            // Each control is recorded before the key is sent, so the start is part of the result.
            // A control seen before ends the walk, which covers a key that does nothing as well as
            // one that goes round in a circle.
            QList<QQuickItem *> visited;
            for (QQuickItem *focused = window->activeFocusItem();
                 focused && column->isAncestorOf(focused) && !visited.contains(focused);
                 focused = window->activeFocusItem()) {
                visited << focused;
                QTest::keyClick(window, key);
            }
            return visited;
        };
        first->forceActiveFocus();
        const QList<QQuickItem *> byTab = walk(Qt::Key_Tab);
        // Without this, two lists that are both nearly empty would compare equal and prove
        // nothing.
        QVERIFY(byTab.size() > 4);
        // The walk by Tab ended elsewhere, so the focus goes back to the start before Down is
        // tried.
        first->forceActiveFocus();
        QCOMPARE(walk(Qt::Key_Down), byTab);
        // Down stays on the last control; Up walks back to the first.
        QCOMPARE(window->activeFocusItem(), byTab.last());
        // Starts where Down stopped, on the last control. The reversed list equals the Tab order
        // only if Up visits every control on the way and ends on the first.
        QList<QQuickItem *> byUp = walk(Qt::Key_Up);
        std::reverse(byUp.begin(), byUp.end());
        QCOMPARE(byUp, byTab);
    }

    void chooserCancelReturnsToTheCourse() {
        QVERIFY(openModule(false));
        QObject *sheet = openSheet();
        QVERIFY(sheet);
        AppFixture::click(AppFixture::findItem(AppFixture::popupContent(sheet), "sheetCancel"));
        QTRY_COMPARE(nav->openPopupCount(), 0);
        QCOMPARE(nav->currentRoute(), QStringLiteral("/module"));
        // Closing the chooser must not take the course off the stack with it.
        QCOMPARE(nav->depth(), 2);
    }

    void chooserListsTheSevenActivitiesInOrder() {
        QStringList routes;
        for (const QVariant &entry : ActivityChooser::entries())
            routes << entry.toMap().value("route").toString();
        // This order also gives the sheetEntry_N names used above their meaning: 0 is "/dict-card"
        // and 4 is "/dict-match".
        QCOMPARE(routes, (QStringList{"/dict-card", "/dict-auto", "/dict-sel-single", "/dict-sel-tf",
                                      "/dict-match", "/dict-write", "/dict-voice"}));
    }

    void autoPlayButtonHandsTheCategoryOver() {
        QVERIFY(openModule(false));
        AppFixture::click(AppFixture::findItem(item("category_0"), "categoryAuto"));
        QVERIFY(openedRoute("/dict-auto"));
        const QVariant argument = nav->currentController()->argument();
        // Checked first because value() on another type would quietly give a default ModuleCat.
        QVERIFY(argument.canConvert<ModuleCat>());
        QCOMPARE(argument.value<ModuleCat>().name, std::optional<QString>("Words"));
    }
};

// Supplies main() with the application object. The .moc file after it is needed because a class
// with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestCourseView)
#include "tst_course_view.moc"
