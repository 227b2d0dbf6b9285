// The learner's own lists on disk: dictionary documents every exercise reads through the
// repository, never asked of the server, written so that a kill, a full disk or a damaged file
// loses no list.

#include "app_fixture.h"
#include "data/providers/own_lists.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {
Dictbase listOf(const QString &name, const QStringList &words) {
    Dictbase list = OwnLists::Store::emptyList(name);
    QList<DictItem> items;
    for (const QString &word : words) {
        DictItem item;
        item.id = int(items.size()) + 1;
        item.name = word;
        item.image = QStringLiteral("/fake/own");
        item.translates =
            QList<Translations>{Translations{QStringLiteral("ru-RU"), word + QStringLiteral("-ru"), nullptr}};
        items << item;
    }
    list.items = items;
    return list;
}

QStringList namesOf(const std::optional<Dictbase> &list) {
    QStringList out;
    if (list && list->items) {
        for (const DictItem &item : *list->items)
            out << item.name;
    }
    return out;
}
} // namespace

class TestOwnLists : public QObject {
    Q_OBJECT

    std::unique_ptr<ServicesFixture> env;
    [[nodiscard]] OwnLists::Store store() const { return OwnLists::Store(env->contentDir()); }

private slots:
    void init() { env = std::make_unique<ServicesFixture>(); }
    void cleanup() { env.reset(); }

    // A list written by the store is a dictionary the repository reads like ours, from the data
    // folder only: the server is never asked for it, nor for a name that only looks like one.
    void aListIsADictionaryReadOnlyFromHere() {
        QString id;
        QVERIFY(store().create(QStringLiteral("Friday"), &id).isEmpty());
        QVERIFY(store().write(id, listOf(QStringLiteral("Friday"), {"cat", "dog", "look after"})).isEmpty());
        env->server.clearRequests();

        auto reading = env->repo->getDict(OwnLists::contentName(id));
        const std::optional<Dictbase> read = QCoro::waitFor(std::move(reading));
        QVERIFY(read);
        QCOMPARE(read->name, QStringLiteral("Friday"));
        QCOMPARE(read->name_ru, QStringLiteral("Friday"));
        QCOMPARE(namesOf(read), QStringList({"cat", "dog", "look after"}));
        QCOMPARE(read->items->at(2).translates->at(0).name, QStringLiteral("look after-ru"));

        for (const QString &name :
             {OwnLists::contentName(QStringLiteral("0123456789abcdef")), QStringLiteral("my:ABC"),
              QStringLiteral("my:"), QStringLiteral("my:1.json")}) {
            auto missing = env->repo->getDict(name);
            QVERIFY2(!QCoro::waitFor(std::move(missing)), qPrintable(name));
        }
        auto asInline = env->repo->getInline(OwnLists::contentName(id));
        QVERIFY(!QCoro::waitFor(std::move(asInline)));
        QCOMPARE(env->server.requests(), QStringList());
    }

    // Lists come by name; renaming keeps the words; deleting removes only that list; a damaged
    // document keeps its place with the reason instead of vanishing.
    void listsAreKeptRenamedDeletedAndADamagedOneShows() {
        QString first, second, third;
        QVERIFY(store().create(QStringLiteral("b list"), &first).isEmpty());
        QVERIFY(store().create(QStringLiteral("A list"), &second).isEmpty());
        QVERIFY(store().create(QStringLiteral("c list"), &third).isEmpty());
        QVERIFY(store().write(first, listOf(QStringLiteral("b list"), {"one", "two"})).isEmpty());
        QVERIFY(store().rename(first, QStringLiteral("d list")).isEmpty());
        QCOMPARE(namesOf(store().read(first)), QStringList({"one", "two"}));
        QVERIFY(store().remove(second).isEmpty());

        QFile damaged(OwnLists::documentPath(env->contentDir(), third));
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("{\"name\": \"c list\", \"items\": [{\"name\": ");
        damaged.close();

        const QList<OwnLists::Summary> lists = store().lists();
        QCOMPARE(lists.size(), 2);
        QCOMPARE(lists[0].name, QStringLiteral("d list"));
        QCOMPARE(lists[0].words, 2);
        QVERIFY(lists[0].error.isEmpty());
        QCOMPARE(lists[1].id, third);
        QVERIFY(!lists[1].error.isEmpty());
        QVERIFY(QFile::exists(damaged.fileName()));
    }

    // Killed in the middle of a save, the list is the one before or the one being written,
    // whole, never a mix or a torn file.
    void aKillDuringASaveLeavesTheOldOrTheNewList() {
        const QString id = QStringLiteral("00000000000000aa");
        for (int round = 0; round < 5; ++round) {
            QProcess child;
            child.start(QStringLiteral(OWN_WORDS_CHILD), {env->contentDir(), id});
            QVERIFY(child.waitForStarted());
            int saved = 0;
            while (saved < 3 + round * 2 && child.waitForReadyRead(20'000)) {
                while (child.canReadLine())
                    saved =
                        QString::fromUtf8(child.readLine()).section(QLatin1Char(' '), 1).trimmed().toInt();
            }
            QVERIFY(saved > 0);
            ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished());

            QString error;
            const std::optional<Dictbase> list = store().read(id, &error);
            QVERIFY2(list, qPrintable(error));
            const QStringList names = namesOf(list);
            QVERIFY(names.size() == 800 || names.size() == 1200);
            const QChar letter = names.size() == 800 ? QLatin1Char('a') : QLatin1Char('b');
            QCOMPARE(list->name, QStringLiteral("Version ") + letter);
            for (int i = 0; i < names.size(); ++i)
                QCOMPARE(names[i], letter + QString::number(i));
        }
    }

    // A disk that is full refuses the save with a reason, and the list stays as it was.
    void aFullDiskRefusesTheSaveAndKeepsTheList() {
        QString id;
        QVERIFY(store().create(QStringLiteral("Friday"), &id).isEmpty());
        QVERIFY(store().write(id, listOf(QStringLiteral("Friday"), {"cat", "dog"})).isEmpty());
        QStringList many;
        for (int i = 0; i < 2000; ++i)
            many << QStringLiteral("word number %1").arg(i);

        // Files of this process may grow to 4 KiB for a moment: writing past it fails as a full
        // disk does, instead of ending the process.
        rlimit before{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before;
        small.rlim_cur = 4096;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        const QString error = store().write(id, listOf(QStringLiteral("Friday"), many));
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!error.isEmpty());
        QCOMPARE(namesOf(store().read(id)), QStringList({"cat", "dog"}));
        const QStringList left = QDir(store().folder()).entryList(QDir::Files);
        QCOMPARE(left, QStringList({id + QStringLiteral(".json")}));
    }
};

QTEST_MAIN(TestOwnLists)
#include "tst_own_lists.moc"
