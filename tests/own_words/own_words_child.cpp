// Saves one of the learner's lists again and again, for the test that kills the application in
// the middle of a save:
//
//   own_words_child <data folder> <list id>
//       writes the list alternately with 800 words "a0" … and with 1200 words "b0" …, printing
//       "saved N" after each save that completed, until killed.

#include "data/providers/own_lists.h"

#include <QCoreApplication>

#include <cstdio>

namespace {
Dictbase version(QChar letter, int words) {
    Dictbase list = OwnLists::Store::emptyList(QStringLiteral("Version ") + letter);
    QList<DictItem> items;
    for (int i = 0; i < words; ++i) {
        DictItem item;
        item.id = i + 1;
        item.name = letter + QString::number(i);
        item.transcription = QStringLiteral("ˈwɝd");
        item.image = QStringLiteral("/fake/own");
        items << item;
    }
    list.items = items;
    return list;
}
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const OwnLists::Store store(args.at(1));
    const Dictbase versions[] = {version(QLatin1Char('a'), 800), version(QLatin1Char('b'), 1200)};
    for (int saved = 1;; ++saved) {
        const QString error = store.write(args.at(2), versions[saved % 2]);
        if (!error.isEmpty()) {
            std::printf("failed %s\n", qPrintable(error));
            return 1;
        }
        std::printf("saved %d\n", saved);
        std::fflush(stdout);
    }
}
