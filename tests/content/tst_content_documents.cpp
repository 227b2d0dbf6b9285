// Every document of the built content layout, read through the application's repository from a
// local content directory that is the layout itself: each one must yield its record, and the
// records must carry what the screens rely on.
#include "data/providers/wordlane_levels_repo.h"

#include <QDir>
#include <QTest>

#include <QCoroTask>

namespace {

QString layoutDir() {
    return QStringLiteral(WORDLANE_BINARY_DIR "/content/server");
}

// Runs a repository read to its end without blocking the event loop, then hands back the record.
template <class T> std::optional<T> await(QCoro::Task<std::optional<T>> task) {
    bool done = false;
    std::optional<T> result;
    [](QCoro::Task<std::optional<T>> t, bool &done, std::optional<T> &result) -> QCoro::Task<> {
        result = co_await std::move(t);
        done = true;
    }(std::move(task), done, result);
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        qWarning("the read did not finish");
    return result;
}

} // namespace

class TestContentDocuments : public QObject {
    Q_OBJECT
    std::unique_ptr<WordlaneLevelsRepo> repo;

private slots:
    void initTestCase() {
        QVERIFY2(QFile::exists(layoutDir() + QStringLiteral("/info/info.json")),
                 "the content target has not been built");
        // The server address refuses connections: whatever is read comes from the layout.
        repo = std::make_unique<WordlaneLevelsRepo>(QStringLiteral("http://127.0.0.1:1"));
        repo->setSupportDirResolver([] { return layoutDir(); });
        await(repo->getAppInfo());
        QCOMPARE(repo->filesDir(), std::optional<QString>(layoutDir()));
    }

    void readsEveryDocument_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        for (const QString kind : {QStringLiteral("module"), QStringLiteral("dict"), QStringLiteral("inline"),
                                   QStringLiteral("explore")}) {
            for (const QString &f : QDir(layoutDir() + u'/' + kind).entryList({QStringLiteral("*.json")}))
                QTest::newRow(qPrintable(kind + u'/' + f)) << kind << f.chopped(5);
        }
    }

    void readsEveryDocument() {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        if (kind == u"module") {
            const auto m = await(repo->getModule(name));
            QVERIFY(m && m->cats && !m->cats->isEmpty());
            for (const ModuleCat &cat : *m->cats)
                for (const Activities &a : cat.activities.value_or(QList<Activities>{}))
                    QVERIFY2(a.IsSupported() && a.numAct && a.rUrl, qPrintable(a.name.value_or(QString())));
        } else if (kind == u"dict") {
            const auto d = await(repo->getDict(name));
            QVERIFY(d && d->items && !d->items->isEmpty());
            for (const DictItem &w : *d->items)
                QVERIFY2(w.image || w.bg || w.nameAnswer, qPrintable(w.name));
        } else if (kind == u"inline") {
            const auto set = await(repo->getInline(name));
            QVERIFY(set && set->items && !set->items->isEmpty());
            for (const InlineItem &item : *set->items)
                QVERIFY2(item.translates && !item.translates->isEmpty(), qPrintable(item.name));
        } else {
            const auto scene = await(repo->getExplore(name));
            // One panel is a whole scene; the chips that switch panels come with a second.
            QVERIFY(scene && scene->items && !scene->items->isEmpty());
            for (const ExplorePanel &p : *scene->items) {
                QVERIFY(p.points && !p.points->isEmpty());
                // the picture is a local file of the layout, so it works offline
                QVERIFY(repo->getImageProvider(p.image).isLocalFile());
            }
        }
    }

    void indexParses() {
        QFile f(layoutDir() + QStringLiteral("/info/info.json"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QString error;
        const auto info = Maininfo::fromJson(
            nlohmann::ordered_json::parse(bytes.constData(), bytes.constData() + bytes.size()), &error);
        QVERIFY2(info, qPrintable(error));
        QVERIFY(info->DownloadLinks && info->DownloadLinks->size() == 1);
    }
};

QTEST_GUILESS_MAIN(TestContentDocuments)
#include "tst_content_documents.moc"
