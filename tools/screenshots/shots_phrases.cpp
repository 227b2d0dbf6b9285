// Screenshots of phrases with gaps in portrait and landscape windows: a phrase mid-way (one gap
// filled, a tile selected for the next) and a long phrase wrapping onto several lines.

#include "core/navigation/navigator.h"
#include "modules/activities/inline_simple/inline_simple_controller.h"
#include "shot_harness.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>

Q_IMPORT_QML_PLUGIN(WordlanePlugin)

namespace {
InlineSimpleController *open(Navigator *nav, const QString &set, bool *ok) {
    nav->toNamed(RouteName::InlineSimple, set);
    auto *controller = qobject_cast<InlineSimpleController *>(nav->currentController());
    *ok &= Shots::waitUntil([controller] { return controller && !controller->isLoading(); });
    return controller;
}

int gapCount(const InlineSimpleController *c) {
    return static_cast<int>(std::count_if(c->elements().cbegin(), c->elements().cend(),
                                          [](const InlineElement &e) { return !e.isSolved; }));
}

// Selects the tile that fills the gap at `index` and, when `fill`, fills it.
void answer(InlineSimpleController *c, int index, bool fill) {
    const QString wanted = c->elements()[index].value;
    for (int i = 0; i < c->tiles().size(); ++i) {
        if (c->tiles()[i].text.compare(wanted, Qt::CaseInsensitive) == 0) {
            c->PickEl(i);
            if (fill)
                c->checkElement(index);
            return;
        }
    }
}

// Fills the first gap and selects the tile for the second.
void halfway(InlineSimpleController *c) {
    QList<int> gaps;
    for (int i = 0; i < c->elements().size(); ++i) {
        if (!c->elements()[i].isSolved)
            gaps << i;
    }
    if (gaps.size() < 2)
        return;
    answer(c, gaps[0], true);
    answer(c, gaps[1], false);
}
} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication application(argc, argv);
    const Shots::Options options = Shots::parse(argc, argv);
    auto env = Shots::fixture(options);
    BaseController::setMarkMs(60000);
    if (!env->start(RouteName::NotFound))
        return 1;
    QQuickWindow *window = env->window();
    Navigator *nav = Navigator::instance();
    bool ok = true;

    for (const Shots::Shape &shape : Shots::shapes()) {
        window->resize(shape.size);

        // A greeting of two gaps, the first filled and the tile of the second selected.
        if (auto *c = open(nav, QStringLiteral("greetings"), &ok)) {
            for (int tries = 0; tries < 20 && gapCount(c) < 2; ++tries)
                c->MoveNext();
            halfway(c);
        }
        Shots::settle(1200);
        ok &= Shots::save(window, options, QStringLiteral("phrase-midway-%1").arg(shape.name));
        nav->back();

        // The longest everyday phrase, over several lines, its first gap filled.
        if (auto *c = open(nav, QStringLiteral("everyday_phrases"), &ok)) {
            int longest = 0;
            for (int i = 0; i < c->itemCount(); ++i) {
                if (c->inlineSet()->items->at(i).name.size() > c->inlineSet()->items->at(longest).name.size())
                    longest = i;
            }
            for (int tries = 0; tries < c->itemCount() && c->currentIndex() != longest; ++tries)
                c->MoveNext();
            halfway(c);
        }
        Shots::settle(1200);
        ok &= Shots::save(window, options, QStringLiteral("phrase-long-%1").arg(shape.name));
        nav->back();
        Shots::settle(400);
    }
    return ok ? 0 : 1;
}
