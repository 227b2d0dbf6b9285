// Screenshots of the quizzes in portrait and landscape windows, each with a moment of play:
// matching with a word chosen and a pair found, single choice with a wrong pick's red mark, true
// or false with a right answer's green mark, letter writing mid-word, and the word chain.

#include "core/navigation/navigator.h"
#include "modules/activities/dict_match/dict_match_controller.h"
#include "modules/activities/dict_sel_chain/dict_sel_chain_controller.h"
#include "modules/activities/dict_sel_single/dict_sel_single_controller.h"
#include "modules/activities/dict_sel_tf/dict_sel_tf_controller.h"
#include "modules/activities/dict_write/dict_write_controller.h"
#include "shot_harness.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(WordlanePlugin)

namespace {
template <class Controller>
Controller *open(Navigator *nav, const QString &route, const QString &dict, bool *ok) {
    nav->toNamed(route, dict);
    auto *controller = qobject_cast<Controller *>(nav->currentController());
    *ok &= Shots::waitUntil([controller] { return controller && !controller->isLoading(); });
    return controller;
}
} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication application(argc, argv);
    const Shots::Options options = Shots::parse(argc, argv);
    auto env = Shots::fixture(options);
    // The marks stay up while the picture is taken.
    BaseController::setMarkMs(60000);

    if (!env->start(RouteName::NotFound))
        return 1;
    QQuickWindow *window = env->window();
    Navigator *nav = Navigator::instance();
    bool ok = true;

    for (const Shots::Shape &shape : Shots::shapes()) {
        window->resize(shape.size);

        // Matching: one pair found, another word chosen.
        auto *match = open<DictMatchController>(nav, RouteName::DictMatch, QStringLiteral("animals"), &ok);
        if (match && match->words().size() >= 2) {
            QCoro::waitFor(match->SelectQuestion(match->words().at(0)));
            match->CheckAnswer(match->words().at(0));
            QCoro::waitFor(match->SelectQuestion(match->words().at(1)));
        }
        Shots::settle(1200);
        ok &= Shots::save(window, options, QStringLiteral("quiz-match-%1").arg(shape.name));
        nav->back();

        // Single choice: a wrong pick, its red mark showing.
        auto *single =
            open<DictSelSingleController>(nav, RouteName::DictSelSingle, QStringLiteral("animals"), &ok);
        if (single) {
            for (int index : single->answerIndexes()) {
                if (index != single->currentIndex()) {
                    single->CheckAnswer(index);
                    break;
                }
            }
        }
        Shots::settle(1200);
        ok &= Shots::save(window, options, QStringLiteral("quiz-single-%1").arg(shape.name));
        nav->back();

        // True or false: the first pair answered right, its green mark showing, the word revealed.
        auto *tf =
            open<DictSelTfController>(nav, RouteName::DictSelTf, QStringLiteral("fruit_vegetables"), &ok);
        if (tf) {
            tf->ToggleTextBlur();
            tf->CheckAnswer(true);
        }
        Shots::settle(1200);
        ok &= Shots::save(window, options, QStringLiteral("quiz-tf-%1").arg(shape.name));
        nav->back();

        // Letter writing mid-word: two tiles placed, the word shown.
        auto *write = open<DictWriteController>(nav, RouteName::DictWrite, QStringLiteral("animals"), &ok);
        if (write) {
            write->ToggleTextBlur();
            for (int placed = 0; placed < 2 && write->expected().size() > 1; ++placed) {
                const QString next = write->expected().first();
                for (int i = 0; i < write->letters().size(); ++i) {
                    if (!write->letters()[i].isUsed && write->letters()[i].text == next) {
                        write->CheckAnswer(i);
                        break;
                    }
                }
            }
        }
        Shots::settle(1200);
        ok &= Shots::save(window, options, QStringLiteral("quiz-write-%1").arg(shape.name));
        nav->back();

        // The word chain, on the developers' dictionary.
        open<DictSelChainController>(nav, RouteName::DictSelChain, QStringLiteral("top_countable_top_10000"),
                                     &ok);
        Shots::settle(1200);
        ok &= Shots::save(window, options, QStringLiteral("quiz-chain-%1").arg(shape.name));
        nav->back();

        Shots::settle(400);
    }
    return ok ? 0 : 1;
}
