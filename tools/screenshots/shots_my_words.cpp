// Screenshots of the learner's own lists: the lists screen, and the list editor empty, filled in
// and with lines it could not add.

#include "core/navigation/navigator.h"
#include "core/navigation/route_names.h"
#include "data/providers/own_lists.h"
#include "modules/my_words/my_words_controller.h"
#include "modules/my_words/word_list_controller.h"
#include "shot_harness.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(WordlanePlugin)

namespace {
// False also while another screen is in front, because current() then gives null. That lets it
// serve as the wait condition right after a navigation.
bool editorIdle() {
    auto *editor = Shots::current<WordListController>();
    return editor && !editor->isLoading() && !editor->isBusy();
}
} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication application(argc, argv);
    const Shots::Options options = Shots::parse(argc, argv);
    auto env = Shots::fixtureWithMemory(options);
    const bool russian = options.language == QLatin1String("ru");
    // The fixture reads this build's content folder: the lists made here leave it with the program.
    const OwnLists::Store store(env->contentDir());
    // Lists left by a run that ended early would add to the two made here, and the wait for
    // exactly two summaries at the end would fail.
    QDir(store.folder()).removeRecursively();
    // The guard runs on every return from main. It is declared after the store it refers to, so it
    // is destroyed first and the store is still alive when the folder is removed.
    const auto cleanUp = qScopeGuard([&store] { QDir(store.folder()).removeRecursively(); });
    QString friday, empty;
    // create returns an empty string on success and writes the new list's identifier through the
    // pointer. The second list is attempted only when the first was made.
    if (!store.create(russian ? QStringLiteral("К пятнице") : QStringLiteral("For Friday"), &friday)
             .isEmpty() ||
        !store.create(russian ? QStringLiteral("Кухня") : QStringLiteral("Kitchen"), &empty).isEmpty())
        return 1;

    if (!env->start())
        return 1;
    QQuickWindow *window = env->window();
    window->resize(480, 860);
    bool ok = true;

    env->nav->toNamed(RouteName::MyWordList, empty);
    ok &= Shots::waitUntil(editorIdle);
    Shots::settle();
    ok &= Shots::save(window, options, QStringLiteral("my-words-editor-empty"));
    env->nav->back();

    env->nav->toNamed(RouteName::MyWordList, friday);
    ok &= Shots::waitUntil(editorIdle);
    // Eight lines give eight rows: the tab in the first line does not split it into two entries,
    // nor does the space in "look after".
    Shots::current<WordListController>()->SetPasteText(
        QString::fromUtf8("cat\tкошка\ndog\napple\nhouse\nbank\nbook\nsun\nlook after"));
    Shots::current<WordListController>()->AddPasted();
    // Being idle is not enough, as the editor was idle before the paste too; the row count shows
    // that the words have arrived.
    ok &= Shots::waitUntil(
        [] { return editorIdle() && Shots::current<WordListController>()->words()->rowCount() == 8; });
    Shots::settle();
    ok &= Shots::save(window, options, QStringLiteral("my-words-editor-filled"));
    // Positions 2 and 3 are the smallest and the wide shape, so reordering shapes() would change
    // which pictures are taken here.
    for (const Shots::Shape &shape : {Shots::shapes().at(2), Shots::shapes().at(3)}) {
        window->resize(shape.size);
        Shots::settle();
        ok &=
            Shots::save(window, options, QStringLiteral("my-words-editor-%1").arg(QLatin1String(shape.name)));
    }
    window->resize(480, 860);

    // A duplicate, a word too long and a control character: refused with their reasons, and
    // left in the box to be mended.
    Shots::current<WordListController>()->SetPasteText(
        QStringLiteral("Cat\n") + QString(120, QLatin1Char('w')) + QStringLiteral("\nsea\x07side\nmoon"));
    // Of the four lines only moon is accepted, which takes the list from 8 rows to 9. Cat is
    // refused because the comparison with cat ignores letter case.
    Shots::current<WordListController>()->AddPasted();
    ok &= Shots::waitUntil(
        [] { return editorIdle() && Shots::current<WordListController>()->words()->rowCount() == 9; });
    Shots::settle();
    ok &= Shots::save(window, options, QStringLiteral("my-words-editor-error"));
    // Saving must finish before the editor is left, so that the lists screen shows the list with
    // its words. hasChanges turning false marks the end.
    Shots::current<WordListController>()->Save();
    ok &=
        Shots::waitUntil([] { return editorIdle() && !Shots::current<WordListController>()->hasChanges(); });
    env->nav->back();

    env->nav->toNamed(RouteName::MyWords);
    ok &= Shots::waitUntil([] {
        auto *lists = Shots::current<MyWordsController>();
        // Two summaries are expected: the filled list and the one left empty.
        return lists && !lists->isLoading() && lists->summaries().size() == 2;
    });
    Shots::settle();
    ok &= Shots::save(window, options, QStringLiteral("my-words-lists"));
    return ok ? 0 : 1;
}
