// Every screen of the route table, by keyboard only: Tab goes round all of its controls and comes
// back to where it started, each control is on screen when it has the focus, and each has a name
// for screen readers in both interface languages. A screen added to the table is covered here
// without a change to this test.
#include "app_fixture.h"
#include "core/services/loc_service.h"
#include "test_shard.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <QRegularExpression>
#include <QSet>
#include <QSignalBlocker>
#include <QTest>
#include <algorithm>
#include <utility>

namespace {
QByteArray fixture(const char *name) {
    QFile file(QStringLiteral(TEST_SOURCE_DIR "/fixtures/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The argument each route opens with; routes not named here open without one.
// The names of the fixture content a screen shows, in the interface's language: each stands in
// its title or is read by Tab on the way.
QStringList contentNames(const QString &route, bool russian) {
    if (route == RouteName::Module)
        return russian ? QStringList{"Слова", "Все слова", "Фразы", "Ферма"}
                       : QStringList{"Words", "All Words", "Phrases", "Farm"};
    if (route == RouteName::InlineSimple)
        return {russian ? "Приветствия" : "Greetings"};
    if (route == RouteName::ExploreSimple)
        return russian ? QStringList{"Ферма", "Двор", "Поле"} : QStringList{"Farm", "Yard", "Field"};
    if (route.startsWith(QLatin1String("/dict-")))
        return {russian ? "Животные" : "Animals"};
    // The learner's own list keeps the name the learner gave it, in either language.
    if (route == RouteName::MyWords || route == RouteName::MyWordList)
        return {"Friday"};
    return {};
}

// The id of the learner's own list the fixture holds.
const QString OwnListId = QStringLiteral("00000000000000f1");

QVariant argumentFor(const QString &route) {
    if (route == RouteName::Module)
        return QStringList{QStringLiteral("test_module"), QStringLiteral("Keyboard")};
    if (route == RouteName::InlineSimple)
        return QStringLiteral("greetings");
    if (route == RouteName::ExploreSimple)
        return QStringLiteral("farm");
    if (route.startsWith(QLatin1String("/dict-")))
        return QStringLiteral("animals");
    if (route == RouteName::MyWordList)
        return OwnListId;
    return {};
}

// What a screen reader reads for an item: its Accessible.name, else the control's text.
QString accessibleName(QQuickItem *item) {
    for (QObject *child : item->children()) {
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0) {
            const QString name = child->property("name").toString();
            if (!name.isEmpty())
                return name;
        }
    }
    return item->property("text").toString();
}

QString describe(QQuickItem *item) {
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(item->metaObject()->className()),
             item->objectName().isEmpty() ? accessibleName(item) : item->objectName());
}

// The controls a keyboard user must reach: visible, enabled items that take focus by Tab.
void collectControls(QQuickItem *item, QList<QQuickItem *> &out) {
    if (!item || !item->isVisible() || !item->isEnabled() || item->opacity() == 0.0)
        return;
    if (item->activeFocusOnTab())
        out << item;
    for (QQuickItem *child : item->childItems())
        collectControls(child, out);
}

// The screen stands where the push transition brings it and nothing on it moves any more (a
// slide-in has ended): its controls are where they were at the previous look.
bool settled(QQuickItem *screen) {
    static QList<QRectF> previous;
    static QElapsedTimer sinceLook;
    // Looks closer together than a few frames could miss a slide in progress.
    if (sinceLook.isValid() && sinceLook.elapsed() < 100)
        return false;
    sinceLook.start();
    QList<QQuickItem *> controls;
    collectControls(screen, controls);
    QList<QRectF> now;
    for (QQuickItem *control : controls)
        now << control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
    const bool still = now == previous;
    previous = now;
    return still && qFuzzyIsNull(screen->x()) && qFuzzyCompare(screen->opacity(), 1.0);
}

// The part of an item a learner can see: its scene rectangle cut by every clipping item above it.
QRectF visibleRect(QQuickItem *item) {
    QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    for (QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
        if (p->clip())
            rect &= p->mapRectToScene(QRectF(0, 0, p->width(), p->height()));
    }
    return rect;
}

bool insideWindow(QQuickItem *item) {
    const QRectF whole = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRectF window(0, 0, item->window()->width(), item->window()->height());
    return window.contains(whole.center()) && visibleRect(item).contains(whole.center());
}

// The items of a window in the order they are painted: a parent over what it holds at a negative
// z, under the rest of its children, children by z and then in their order.
void paintOrder(QQuickItem *item, QList<QQuickItem *> &out) {
    if (!item->isVisible() || item->opacity() <= 0.01)
        return;
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    auto child = children.cbegin();
    for (; child != children.cend() && (*child)->z() < 0; ++child)
        paintOrder(*child, out);
    out << item;
    for (; child != children.cend(); ++child)
        paintOrder(*child, out);
}

// Whether an item puts anything on the screen: a text, a picture, a coloured or edged rectangle.
bool drawsSomething(QQuickItem *item) {
    if (item->inherits("QQuickText"))
        return !item->property("text").toString().trimmed().isEmpty();
    if (item->inherits("QQuickImage"))
        return !item->property("source").toUrl().isEmpty();
    if (item->inherits("QQuickRectangle")) {
        const QColor color = item->property("color").value<QColor>();
        const QObject *border = item->property("border").value<QObject *>();
        return color.alpha() > 10 || (border && border->property("width").toReal() > 0);
    }
    return item->inherits("QQuickShape") || item->inherits("QQuickPaintedItem");
}

// Where a text's letters are, in the scene: its content box placed by its alignment.
QRectF paintedRect(QQuickItem *text) {
    const qreal w = text->width(), h = text->height();
    const qreal cw = std::min(w, text->property("contentWidth").toReal());
    const qreal ch = std::min(h, text->property("contentHeight").toReal());
    const int hAlign = text->property("horizontalAlignment").toInt();
    const int vAlign = text->property("verticalAlignment").toInt();
    const qreal x = hAlign == Qt::AlignRight ? w - cw : hAlign == Qt::AlignHCenter ? (w - cw) / 2 : 0;
    const qreal y = vAlign == Qt::AlignBottom ? h - ch : vAlign == Qt::AlignVCenter ? (h - ch) / 2 : 0;
    return text->mapRectToScene(QRectF(x, y, cw, ch));
}

// Where an item puts its paint: the letters of a text, the whole of anything else; cut by what
// clips it.
QRectF drawnRect(QQuickItem *item) {
    return item->inherits("QQuickText") ? paintedRect(item) & visibleRect(item) : visibleRect(item);
}

// The first item painted after `under` (and not inside it) whose paint lies over `area`, or null.
QQuickItem *paintedOver(const QList<QQuickItem *> &order, QQuickItem *under, const QRectF &area) {
    const qsizetype at = order.indexOf(under);
    for (qsizetype i = at + 1; at >= 0 && i < order.size(); ++i) {
        QQuickItem *above = order.at(i);
        if (under->isAncestorOf(above) || !drawsSomething(above))
            continue;
        const QRectF overlap = area.intersected(drawnRect(above));
        if (overlap.width() > 2 && overlap.height() > 2)
            return above;
    }
    return nullptr;
}

void collectOwnTexts(QQuickItem *item, QList<QQuickItem *> &out) {
    if (!item->isVisible() || item->opacity() < 0.2)
        return;
    if (item->inherits("QQuickText") && !item->property("text").toString().trimmed().isEmpty() &&
        item->property("font").value<QFont>().family() != QLatin1String("Material Icons"))
        out << item;
    for (QQuickItem *child : item->childItems())
        collectOwnTexts(child, out);
}

// A focused control must be seen whole: within the window and whatever clips it, under nothing
// else (its focus ring and text included), and its words under nothing drawn in it (a key's badge
// over its caption).
QString sightProblem(QQuickItem *control) {
    const QRectF whole = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
    const QRectF window(0, 0, control->window()->width(), control->window()->height());
    const QRectF seen = visibleRect(control) & window;
    if (seen.width() < whole.width() - 1 || seen.height() < whole.height() - 1)
        return describe(control) + QStringLiteral(" is cut off when focused");
    QList<QQuickItem *> order;
    paintOrder(control->window()->contentItem(), order);
    if (QQuickItem *above = paintedOver(order, control, visibleRect(control)))
        return describe(control) + QStringLiteral(" is covered by ") + describe(above);
    QList<QQuickItem *> texts;
    collectOwnTexts(control, texts);
    for (QQuickItem *text : texts) {
        if (QQuickItem *above = paintedOver(order, text, paintedRect(text) & visibleRect(text)))
            return QStringLiteral("the text \"%1\" of %2 is covered by %3")
                .arg(text->property("text").toString(), describe(control), describe(above));
    }
    return {};
}

// Enter presses a focused button as Space does. The press is made with the button's signals
// held back, so that nothing it would open or change happens while the walk goes on.
bool pressedByEnter(QQuickWindow *window, QQuickItem *button) {
    const bool checkable = button->property("checkable").toBool();
    bool wentDown = false;
    for (int round = 0; round < (checkable ? 2 : 1); ++round) {
        const QSignalBlocker quiet(button);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(window, &press);
        wentDown |= button->property("pressed").toBool() || button->property("down").toBool();
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(window, &release);
    }
    return wentDown;
}

// An icon-font ligature such as "arrow_back" is no name: a name that looks like one and is the
// text of an icon glyph drawn in the control (a word such as "dog" on a word button is a name).
const QRegularExpression Ligature(QStringLiteral("^[a-z0-9]+(_[a-z0-9]+)*$"));

bool drawsGlyph(QQuickItem *item, const QString &name) {
    const QFont font = item->property("font").value<QFont>();
    if (item->property("text").toString() == name && font.family() == QLatin1String("Material Icons"))
        return true;
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.cbegin(), children.cend(),
                       [&name](QQuickItem *child) { return drawsGlyph(child, name); });
}

bool namedByIcon(QQuickItem *control, const QString &name) {
    return Ligature.match(name).hasMatch() && (name.contains(QLatin1Char('_')) || drawsGlyph(control, name));
}

// The first way a screen fails a keyboard user, or empty: Tab goes round from its start, every
// control is reached, is seen whole and uncovered when focused and pressed by Enter when it is a
// button, and each has a name that is not an icon.
// With `trap` given (a popup's content), Tab must never leave it.
// What Tab reads on the way goes into *read when it is given.
QString keyboardProblem(QQuickWindow *window, QQuickItem *screen, QQuickItem *trap = nullptr,
                        QStringList *read = nullptr) {
    QList<QQuickItem *> controls;
    collectControls(screen, controls);
    if (controls.isEmpty())
        return QStringLiteral("the screen has no control a keyboard reaches");

    QSet<QQuickItem *> reached;
    QQuickItem *first = nullptr;
    for (int press = 0; press < 200; ++press) {
        QTest::keyClick(window, Qt::Key_Tab);
        QQuickItem *focused = window->activeFocusItem();
        if (!focused)
            return QStringLiteral("Tab left no item with the focus");
        if (focused == first)
            break;
        if (!first)
            first = focused;
        if (!insideWindow(focused))
            return describe(focused) + QStringLiteral(" is out of sight when focused");
        // Seen whole and under nothing, once a short transition has had its time.
        QString sight = sightProblem(focused);
        if (!sight.isEmpty() &&
            !QTest::qWaitFor([&] { return (sight = sightProblem(focused)).isEmpty(); }, 300))
            return sight;
        if (focused->inherits("QQuickAbstractButton") && focused->isEnabled() &&
            !pressedByEnter(window, focused))
            return describe(focused) + QStringLiteral(" is not pressed by Enter");
        if (trap && focused != trap && !trap->isAncestorOf(focused))
            return QStringLiteral("Tab left the popup for ") + describe(focused);
        reached.insert(focused);
        if (read)
            *read << accessibleName(focused);
    }
    for (QQuickItem *control : controls) {
        // A list or a page view hands the focus on to the item inside it.
        const bool wasReached = std::any_of(reached.cbegin(), reached.cend(), [control](QQuickItem *focused) {
            return focused == control || control->isAncestorOf(focused);
        });
        if (!wasReached)
            return describe(control) + QStringLiteral(" is never reached by Tab");
        const QString name = accessibleName(control);
        if (name.trimmed().isEmpty())
            return describe(control) + QStringLiteral(" has no name");
        if (namedByIcon(control, name))
            return describe(control) + QStringLiteral(" is named by its icon");
    }
    return {};
}

bool insideFlickable(QQuickItem *item) {
    for (QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
        if (p->inherits("QQuickFlickable"))
            return true;
    }
    return false;
}

// The readouts a learner takes in at a glance (the stars of the rating), which no control may lie
// over.
void collectReadouts(QQuickItem *item, QList<QQuickItem *> &out) {
    if (!item || !item->isVisible())
        return;
    if (item->objectName() == QLatin1String("rating"))
        out << item;
    for (QQuickItem *child : item->childItems())
        collectReadouts(child, out);
}

// The first control (or readout) that leaves the window or lies over another, or empty. Controls
// in a scrolling list may lie below the fold, but not beside the window.
QString layoutProblem(QQuickItem *screen) {
    QList<QQuickItem *> controls;
    collectControls(screen, controls);
    collectReadouts(screen, controls);
    const QRectF window(0, 0, screen->window()->width(), screen->window()->height());
    QList<QRectF> rects;
    for (QQuickItem *control : controls) {
        const QRectF r = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
        // What a scrolling list clips away cannot lie over anything.
        rects << visibleRect(control);
        const bool fits = insideFlickable(control) ? r.left() >= -0.5 && r.right() <= window.right() + 0.5
                                                   : window.adjusted(-0.5, -0.5, 0.5, 0.5).contains(r);
        if (!fits)
            return describe(control) + QStringLiteral(" leaves the window");
    }
    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            if (controls[i]->isAncestorOf(controls[j]) || controls[j]->isAncestorOf(controls[i]))
                continue;
            const QRectF overlap = rects[i].intersected(rects[j]);
            if (overlap.width() > 1 && overlap.height() > 1)
                return describe(controls[i]) + QStringLiteral(" overlaps ") + describe(controls[j]);
        }
    }
    return {};
}
// The texts a learner reads on their own (not the caption of a control): shown, not faint (a
// watermark number may lie behind the words), with something to read.
void collectTexts(QQuickItem *item, qreal opacity, QList<QQuickItem *> &out) {
    if (!item || !item->isVisible())
        return;
    opacity *= item->opacity();
    if (opacity < 0.2 || item->activeFocusOnTab())
        return;
    if (item->inherits("QQuickText") && !item->property("text").toString().trimmed().isEmpty())
        out << item;
    for (QQuickItem *child : item->childItems())
        collectTexts(child, opacity, out);
}

// The first text that is cut off by what clips it or lies over another text, or empty. Icons
// (glyphs of the icon font, a star filled in part) are pictures, not texts; a text in a scrolling
// list may lie above or below its fold, never beside it.
QString textProblem(QQuickItem *screen) {
    QList<QQuickItem *> texts;
    collectTexts(screen, 1.0, texts);
    texts.removeIf([](QQuickItem *text) {
        return text->property("font").value<QFont>().family() == QLatin1String("Material Icons");
    });
    const QRectF window(0, 0, screen->window()->width(), screen->window()->height());
    QList<QQuickItem *> shown;
    QList<QRectF> rects;
    for (QQuickItem *text : texts) {
        const QRectF whole = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
        const QRectF seen = visibleRect(text) & window;
        const bool scrolls = insideFlickable(text);
        if (scrolls && seen.height() < 1)
            continue; // scrolled out of sight
        if ((!scrolls && seen.height() < whole.height() - 1) || seen.width() < whole.width() - 1)
            return QStringLiteral("the text \"%1\" is cut off").arg(text->property("text").toString());
        shown << text;
        rects << seen;
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            const QRectF overlap = rects[i].intersected(rects[j]);
            if (overlap.width() > 1 && overlap.height() > 1)
                return QStringLiteral("the text \"%1\" lies over \"%2\"")
                    .arg(shown[i]->property("text").toString(), shown[j]->property("text").toString());
        }
    }
    return {};
}
} // namespace

class TestKeyboardRoutes : public QObject {
    Q_OBJECT

    // Opens `route` with its fixture content over another screen in an active window of `size`,
    // and waits until its content has loaded and nothing on it moves; null when it does not come.
    static QQuickItem *openSettled(AppFixture &env, const QString &route, QSize size) {
        env.writeDocument("module", "test_module", fixture("module.json"));
        // Four words: every quiz shows its full set of options.
        QJsonObject animals =
            QJsonDocument::fromJson(
                ServicesFixture::dictionary("Animals", {"cat|кошка", "dog|собака", "cow|корова", "fox|лиса"}))
                .object();
        animals.insert("name_ru", "Животные");
        env.writeDocument("dict", "animals", QJsonDocument(animals).toJson());
        env.writeDocument(
            "inline", "greetings",
            QByteArrayLiteral(R"({"name": "Greetings", "name_ru": "Приветствия", "isRandom": false,
            "items": [{"name": "Hello!", "taskMask": "{txt:Hello}!", "answers": [{"name": "Hello"}, {"name": "Bye"}]},
                      {"name": "Good morning", "taskMask": "Good {txt:m}orning", "answers": [{"name": "m", "answerType": 1}]}]})"));
        // A scene whose last point lies beyond any window: the keyboard brings it into sight.
        env.writeDocument("explore", "farm",
                          QByteArrayLiteral(R"({"name": "Farm", "name_ru": "Ферма", "items": [
            {"name": "Yard", "name_ru": "Двор", "imageX": 0, "imageY": 0, "imageZ": 0, "imageH": 300, "imageW": 400, "points": [
                {"name": "cow", "transcription": "", "pointX": 50, "pointY": 60, "pointZ": 0, "pointH": 24, "pointW": 24, "pointType": 0},
                {"name": "sun", "transcription": "", "pointX": 2400, "pointY": 900, "pointZ": 0, "pointH": 24, "pointW": 24, "pointType": 0}]},
            {"name": "Field", "name_ru": "Поле", "imageX": 0, "imageY": 0, "imageZ": 0, "imageH": 300, "imageW": 400}]})"));
        env.writeDocument("mywords", OwnListId,
                          ServicesFixture::dictionary("Friday", {"cat|кошка", "dog|собака"}));
        env.config->setIsAutoRemeber(true);
        if (!env.start(RouteName::NotFound))
            return nullptr;
        QQuickWindow *window = env.window();
        window->resize(size);
        window->requestActivate();
        if (!QTest::qWaitForWindowActive(window) || !QTest::qWaitFor([&] { return window->size() == size; }))
            return nullptr;
        env.nav->toNamed(route, argumentFor(route));
        QQuickItem *screen = env.nav->currentItem();
        if (env.nav->depth() != 2 || env.nav->currentRoute() != route || !screen)
            return nullptr;
        // A screen whose content does not load leaves, and its controller goes with it.
        QPointer<ScreenController> controller = env.nav->currentController();
        const bool ready = QTest::qWaitFor([&] {
            return controller && !controller->property("isLoading").toBool() &&
                   (route != RouteName::Home || controller->property("isReady").toBool());
        });
        return ready && QTest::qWaitFor([&] { return settled(screen); }) ? screen : nullptr;
    }

private slots:
    void everyScreenByKeyboard_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        // The table is read from the application itself.
        AppFixture probe;
        probe.start(RouteName::NotFound);
        int row = 0;
        for (const Route &route : probe.nav->routes()) {
            for (const char *language : {"en_US", "ru_RU"}) {
                if (TestShard::keepsRow(row++))
                    QTest::addRow("%s %s", qPrintable(route.name), language)
                        << route.name << QString::fromLatin1(language) << QSize(360, 560);
            }
            if (TestShard::keepsRow(row++))
                QTest::addRow("%s wide", qPrintable(route.name))
                    << route.name << QStringLiteral("en_US") << QSize(1600, 900);
        }
    }
    void everyScreenByKeyboard() {
        QFETCH(QString, route);
        QFETCH(QString, language);
        QFETCH(QSize, size);
        ServicesFixture::Options options;
        options.langUi = language;
        AppFixture env(options);
        // At the smallest window the most controls lie outside the first view; on a wide one
        // the controls spread.
        QQuickItem *screen = openSettled(env, route, size);
        QVERIFY(screen);
        QQuickWindow *window = env.window();

        QStringList read;
        const QString problem = keyboardProblem(window, screen, nullptr, &read);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Screen readers announce the page by its title.
        const QString title = screen->property("title").toString();
        QVERIFY2(!title.trimmed().isEmpty(), "the page has no name");
        // The lesson's own names are shown and read in the interface's language, and a Russian
        // interface reads none of their English.
        read << title;
        const auto readsName = [&read](const QString &name) {
            return std::any_of(read.cbegin(), read.cend(),
                               [&name](const QString &r) { return r.contains(name, Qt::CaseInsensitive); });
        };
        const bool russian = language.startsWith(QLatin1String("ru"));
        for (const QString &name : contentNames(route, russian))
            QVERIFY2(readsName(name),
                     qPrintable(QStringLiteral("\"%1\" is not read; read: %2").arg(name, read.join(" | "))));
        if (russian) {
            const QStringList ownNames = contentNames(route, true);
            for (const QString &name : contentNames(route, false))
                QVERIFY2(
                    ownNames.contains(name) || !readsName(name),
                    qPrintable(QStringLiteral("\"%1\" is read in English: %2").arg(name, read.join(" | "))));
        }

        // Escape closes the top popup, and only then leaves the screen.
        while (env.nav->openPopupCount() > 0) {
            const int open = env.nav->openPopupCount();
            QTest::keyClick(window, Qt::Key_Escape);
            QTRY_VERIFY(env.nav->openPopupCount() < open);
            QCOMPARE(env.nav->currentRoute(), route);
        }
    }

    void layoutAtTheSmallestAndAWideWindow_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QSize>("size");
        AppFixture probe;
        probe.start(RouteName::NotFound);
        const std::pair<const char *, QSize> sizes[] = {
            {"smallest", QSize(360, 560)}, {"desktop", QSize(1280, 800)}, {"wide", QSize(1600, 900)}};
        int row = 0;
        for (const Route &route : probe.nav->routes()) {
            for (const auto &[label, size] : sizes) {
                if (TestShard::keepsRow(row++))
                    QTest::addRow("%s %s", qPrintable(route.name), label) << route.name << size;
            }
        }
    }
    void layoutAtTheSmallestAndAWideWindow() {
        QFETCH(QString, route);
        QFETCH(QSize, size);
        AppFixture env;
        QQuickItem *screen = openSettled(env, route, size);
        QVERIFY(screen);
        if (route != RouteName::ExploreSimple) // its points lie all over a picture larger than any window
            QTRY_VERIFY2(layoutProblem(screen).isEmpty(), qPrintable(layoutProblem(screen)));
        // No text is cut off or lies over another, anywhere on the screen (the decks of cards,
        // whose neighbours lie aside by design, are checked by their front card below; a scene
        // pans under its points).
        if (route != RouteName::DictCard && route != RouteName::DictAuto && route != RouteName::ExploreSimple)
            QTRY_VERIFY2(textProblem(screen).isEmpty(), qPrintable(textProblem(screen)));
        // On the card in front every word is read whole, and none lies over another.
        if (route == RouteName::DictCard || route == RouteName::DictAuto) {
            QQuickItem *card =
                AppFixture::findItem(screen, route == RouteName::DictCard ? "currentCard" : "autoCard");
            QVERIFY(card);
            QVERIFY2(textProblem(card).isEmpty(), qPrintable(textProblem(card)));
        }
        // On a wide window the course list keeps a readable width, in the middle.
        if (route == RouteName::Module && size.width() > 1000) {
            QQuickItem *column = AppFixture::screenItem("courseColumn");
            QVERIFY(column);
            const QRectF r = column->mapRectToScene(QRectF(0, 0, column->width(), column->height()));
            QVERIFY(r.width() <= 960);
            QVERIFY(qAbs(r.center().x() - size.width() / 2.0) < 20);
        }
    }

    // The auto-play parameters come as a dialog before anything plays: Tab stays inside it, every
    // control in it is named, and Escape cancels, leaving the screen with nothing said.
    void parametersDialogByKeyboard_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en_US";
        QTest::newRow("ru") << "ru_RU";
    }
    void parametersDialogByKeyboard() {
        QFETCH(QString, language);
        ServicesFixture::Options options;
        options.langUi = language;
        AppFixture env(options);
        env.writeDocument("dict", "animals", ServicesFixture::dictionary("Animals", {"cat|кошка"}));
        env.config->setIsAutoRemeber(false);
        QVERIFY(env.start(RouteName::NotFound));
        QQuickWindow *window = env.window();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        env.nav->toNamed(RouteName::DictAuto, QStringLiteral("animals"));
        QObject *dialog = nullptr;
        QTRY_VERIFY((dialog = AppFixture::openPopup("autoParamsDialog")));
        QTRY_VERIFY(dialog->property("activeFocus").toBool());
        QVERIFY(!AppFixture::popupName(dialog).isEmpty());
        QQuickItem *content = AppFixture::popupContent(dialog);
        QVERIFY(content);
        const QString problem = keyboardProblem(window, content, content);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // The two English counters (before and after the translation) are told apart.
        QVERIFY(accessibleName(AppFixture::findItem(AppFixture::findItem(content, "firstCounter"), "plus")) !=
                accessibleName(AppFixture::findItem(AppFixture::findItem(content, "thirdCounter"), "plus")));
        // ... on screen as well: the third row's label says "after the translation", as its buttons do.
        QCOMPARE(AppFixture::findItem(content, "thirdLabel")->property("text").toString(),
                 LocService::I()->Acc_ThirdRepeat());
        // The page under the dialog has a name already, though nothing has loaded.
        QVERIFY(!env.nav->currentItem()->property("title").toString().trimmed().isEmpty());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE(env.nav->currentRoute(), RouteName::NotFound);
        QVERIFY(env.engine->calls.filter(QRegularExpression("^speak:")).isEmpty());
    }

    // Every dialog and sheet a learner opens from the keyboard: it takes the focus and has a name,
    // Tab stays inside it and reaches every control in it (each named), Escape cancels it without
    // leaving the screen, and the focus goes back to the control that opened it.
    void everyPopupByKeyboard_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QString>("language");
        const struct {
            const char *route, *opener, *popup;
        } popups[] = {
            {"/settings", "rowLanguage", "languageDialog"},     {"/settings", "rowVoiceEn", "voiceSheet"},
            {"/settings", "rowVoiceNat", "voiceSheet"},         {"/module", "activity_0_0", "activitySheet"},
            {"/dict-auto", "paramsButton", "autoParamsDialog"},
        };
        for (const auto &p : popups) {
            for (const char *language : {"en_US", "ru_RU"})
                QTest::addRow("%s %s", p.opener, language) << p.route << p.opener << p.popup << language;
        }
    }
    void everyPopupByKeyboard() {
        QFETCH(QString, route);
        QFETCH(QString, opener);
        QFETCH(QString, popup);
        QFETCH(QString, language);
        ServicesFixture::Options options;
        options.langUi = language;
        AppFixture env(options);
        QQuickItem *screen = openSettled(env, route, QSize(360, 560));
        QVERIFY(screen);
        QQuickWindow *window = env.window();
        QQuickItem *button = AppFixture::findItem(screen, opener);
        QVERIFY(button);
        button->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Return);
        QObject *open = nullptr;
        QTRY_VERIFY((open = AppFixture::openPopup(popup)));
        QCOMPARE(env.nav->openPopupCount(), 1);
        QTRY_VERIFY(open->property("activeFocus").toBool());
        QVERIFY(!AppFixture::popupName(open).trimmed().isEmpty());
        QQuickItem *content = AppFixture::popupContent(open);
        const QString problem = keyboardProblem(window, content, content);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE(env.nav->openPopupCount(), 0);
        QCOMPARE(env.nav->currentRoute(), route);
        QTRY_VERIFY(button->hasActiveFocus());
    }

    // The check itself finds a control a learner cannot see whole: covered by a panel, its caption
    // under a badge, reaching past the window's edge.
    void faultyButtonsAreFound_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("problem");
        QTest::newRow("covered") << "covered"
                                 << "\"coveredButton\" is covered by";
        QTest::newRow("a badge over the caption") << "badged"
                                                  << "the text \"Caption\" of";
        QTest::newRow("past the edge") << "cut"
                                       << "\"cutButton\" is cut off when focused";
    }
    void faultyButtonsAreFound() {
        QFETCH(QString, fault);
        QFETCH(QString, problem);
        AppFixture env;
        QQuickItem *screen = showFixture(env, "FaultyButtonsView.qml", {{"fault", fault}});
        QVERIFY(screen);
        const QString found = keyboardProblem(env.window(), screen);
        QVERIFY2(found.contains(problem), qPrintable(found));
    }

    // The check itself finds a button nobody named.
    void unnamedButtonIsNamed() {
        AppFixture env;
        QQuickItem *screen = showFixture(env, "UnnamedButtonView.qml");
        QVERIFY(screen);
        const QString problem = keyboardProblem(env.window(), screen);
        QVERIFY2(problem.contains(QStringLiteral("\"unnamedButton\" has no name")), qPrintable(problem));
    }

private:
    // Shows a screen of the fixtures folder, with these properties set, in an active window once
    // it has slid in; null when it does not come.
    static QQuickItem *showFixture(AppFixture &env, const char *file, const QVariantMap &properties = {}) {
        if (!env.start(RouteName::NotFound))
            return nullptr;
        QQuickWindow *window = env.window();
        window->requestActivate();
        if (!QTest::qWaitForWindowActive(window))
            return nullptr;
        env.nav->push(
            Route{QStringLiteral("/fixture"), [] { return std::make_unique<ScreenController>(); },
                  QUrl::fromLocalFile(QStringLiteral(TEST_SOURCE_DIR "/fixtures/") + QLatin1String(file))});
        if (!QTest::qWaitFor([&env] { return env.nav->currentItem() != nullptr; }) ||
            !env.nav->lastError().isEmpty())
            return nullptr;
        QQuickItem *screen = env.nav->currentItem();
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            screen->setProperty(qPrintable(it.key()), it.value());
        const bool still = QTest::qWaitFor(
            [screen] { return qFuzzyIsNull(screen->x()) && qFuzzyCompare(screen->opacity(), 1.0); });
        return still ? screen : nullptr;
    }
};

QTEST_MAIN(TestKeyboardRoutes)
#include "tst_keyboard_routes.moc"
