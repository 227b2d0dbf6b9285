/*
 * Drives the content update from the screen down to the files on disk, against a local HTTP
 * server. Each test serves an index with a version and archive links, opens the update screen over
 * a bottom screen, and waits for one of two ends: the route falls back to the bottom screen on
 * success, or the controller reports an error and the screen stays. After that it compares the
 * content folder, the stored version and what the screen shows. The fixture is built anew for each
 * test and each data row, so no files or routes carry over.
 */
#include "app_fixture.h"
#include "core/services/config_service.h"
#include "modules/general/update_content/update_content_controller.h"
#include "test_zip.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

namespace {
// The marker tells a file that is absent from one that is there but empty, so a failed comparison
// shows which it was.
QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Creates the parent folders first, since opening a file for writing does not. A failed QVERIFY in
// here marks the test as failed but returns only from this helper; the calling test goes on.
void writeFile(const QString &path, const QByteArray &data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A big enough payload that the download reports progress more than once.
QByteArray payload(char c) {
    return QByteArray(200000, c);
}
} // namespace

class TestUpdateContent : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> env;
    Navigator *nav = Navigator::instance();

    // The links are put into the JSON as they are, so the caller passes a whole array, brackets
    // and quotes included. They are filled in after the version, so a percent sign in a link is
    // not taken for a placeholder.
    void serveIndex(int version, const QString &links) {
        env->server.respond(
            QStringLiteral("/info/info.json"), 200,
            QStringLiteral(R"({"Version": %1, "DownloadLinks": %2})").arg(version).arg(links).toUtf8());
    }
    QString archiveLink() const {
        return QStringLiteral("[\"%1\"]").arg(env->server.url(QStringLiteral("/all.zip")));
    }

    // Opens the update screen over a bottom screen, as the home screen's sheet does.
    UpdateContentController *openScreen() {
        nav->toNamed(RouteName::UpdateContent);
        // Null when the screen on top has another kind of controller, which the tests that use the
        // pointer would notice.
        return qobject_cast<UpdateContentController *>(nav->currentController());
    }

private slots:
    void init() {
        env = std::make_unique<AppFixture>();
        QVERIFY(env->isValid());
        // The bottom screen's route doubles as the sign of success: the tests wait for
        // "/not-found" to come back once the update screen has closed itself.
        QVERIFY(env->start(RouteName::NotFound));
    }
    // QtTest calls this after a failed test too, so the next one still starts with a fresh
    // fixture.
    void cleanup() { env.reset(); }

    void downloadsUnpacksStoresVersionAndCloses_data() {
        QTest::addColumn<bool>("chunked");
        QTest::addColumn<double>("finalProgress");
        QTest::newRow("server tells the size") << false << 100.0;
        // A chunked answer has no Content-Length, so there is no total to measure against and the
        // progress stays at 0 to the end.
        QTest::newRow("server tells no size") << true << 0.0;
    }
    void downloadsUnpacksStoresVersionAndCloses() {
        QFETCH(bool, chunked);
        QFETCH(double, finalProgress);
        const QByteArray zip = zipBytes({{"dict/a.json", payload('a')}, {"info/info.json", "{}"}});
        QVERIFY(!zip.isEmpty());
        serveIndex(12, archiveLink());
        if (chunked)
            env->server.respondChunked(QStringLiteral("/all.zip"), zip, 4096);
        else
            env->server.respond(QStringLiteral("/all.zip"), 200, zip, "application/zip");

        UpdateContentController *c = openScreen();
        QVERIFY(c);
        QStringList statuses;
        double progress = 0;
        qint64 total = 0;
        // The values are copied out on each update because the controller must not be read once
        // its screen has closed. updated() also fires for progress alone, so a status is recorded
        // only when it differs from the last one.
        const auto watch = connect(c, &ScreenController::updated, this, [&, c] {
            if (statuses.isEmpty() || statuses.last() != c->status())
                statuses << c->status();
            progress = c->progress();
            total = c->totalBytes();
        });

        QTRY_COMPARE(nav->currentRoute(), QStringLiteral("/not-found"));
        // The slot holds references to this function's locals while its receiver, the test object,
        // lives on, so it must be cut before they go out of scope.
        disconnect(watch);
        QCOMPARE(ConfigService::I()->Version(), 12);
        QCOMPARE(readFile(env->contentDir() + "/dict/a.json"), payload('a'));
        // The leading empty text is an update that comes before the download starts.
        QCOMPARE(statuses, (QStringList{"", "Starting download...", "Starting unzip...", "Cleaning..."}));
        QCOMPARE(progress, finalProgress);
        QCOMPARE(total, chunked ? 0 : zip.size());
    }

    void failuresShowRetryAndKeepTheStoredVersion_data() {
        QTest::addColumn<QString>("index"); // "" serves no index at all
        QTest::addColumn<QString>("status");
        // The status stays empty here because the attempt ends before there is anything to
        // download; the other rows get as far as the download step.
        QTest::newRow("no index") << ""
                                  << "";
        QTest::newRow("empty DownloadLinks") << R"({"Version": 3, "DownloadLinks": []})"
                                             << "Starting download...";
        QTest::newRow("no DownloadLinks") << R"({"Version": 3})"
                                          << "Starting download...";
        // A failed download ends the attempt at once: the archive is never opened.
        QTest::newRow("archive missing on the server") << "link"
                                                       << "Starting download...";
    }
    void failuresShowRetryAndKeepTheStoredVersion() {
        QFETCH(QString, index);
        QFETCH(QString, status);
        // The table can only hold a marker for this case: QtTest runs the _data function before
        // init(), when there is no server yet to build the link from.
        if (index == QLatin1String("link"))
            serveIndex(3, archiveLink());
        else if (!index.isEmpty())
            env->server.respond(QStringLiteral("/info/info.json"), 200, index.toUtf8());

        UpdateContentController *c = openScreen();
        QTRY_VERIFY(c->isError());
        QCOMPARE(c->status(), status);
        QCOMPARE(nav->currentRoute(), QStringLiteral("/update-content"));
        // 0 is the value in a fresh fixture, so the version 3 offered by the index was not stored.
        QCOMPARE(ConfigService::I()->Version(), 0);
        QQuickItem *retry = AppFixture::screenItem(QStringLiteral("updateRetry"));
        QVERIFY(retry);
        QVERIFY(retry->isVisible());

        // Once the server has the content, the retry button finishes the job.
        env->server.respond(QStringLiteral("/all.zip"), 200, zipBytes({{"dict/r.json", "r"}}),
                            "application/zip");
        // Retrying has to read the index again, since in three of the rows the first one was
        // missing or had no usable links.
        serveIndex(3, archiveLink());
        // Invoked by name through the meta-object, which needs neither a mouse event nor the
        // item's C++ type.
        QMetaObject::invokeMethod(retry, "activated");
        QTRY_COMPARE(nav->currentRoute(), QStringLiteral("/not-found"));
        QCOMPARE(ConfigService::I()->Version(), 3);
        QCOMPARE(readFile(env->contentDir() + "/dict/r.json"), QByteArray("r"));
    }

    void secondUpdateOverwritesOnlyTheArchivePaths() {
        // One file that the archive also holds and one that it does not: together they tell
        // overwriting single paths from replacing the whole folder.
        writeFile(env->contentDir() + "/dict/a.json", "old a");
        writeFile(env->contentDir() + "/mine/keep.json", "kept");
        serveIndex(2, archiveLink());
        env->server.respond(QStringLiteral("/all.zip"), 200,
                            zipBytes({{"dict/a.json", "new a"}, {"dict/b.json", "b"}}), "application/zip");
        openScreen();
        QTRY_COMPARE(nav->currentRoute(), QStringLiteral("/not-found"));
        QCOMPARE(readFile(env->contentDir() + "/dict/a.json"), QByteArray("new a"));
        QCOMPARE(readFile(env->contentDir() + "/dict/b.json"), QByteArray("b"));
        QCOMPARE(readFile(env->contentDir() + "/mine/keep.json"), QByteArray("kept"));
    }

    // Both bad names end one level above the unpacking folder. "dict/../../escaped2.txt" looks
    // harmless at its start, but goes down one level and up two. The good entry comes last, which
    // shows that the bad ones are passed over and do not end the unpacking.
    void escapingEntryIsSkipped() {
        serveIndex(4, archiveLink());
        env->server.respond(
            QStringLiteral("/all.zip"), 200,
            zipBytes({{"../escaped.txt", "x"}, {"dict/../../escaped2.txt", "y"}, {"dict/ok.json", "ok"}}),
            "application/zip");
        openScreen();
        QTRY_COMPARE(nav->currentRoute(), QStringLiteral("/not-found"));
        QCOMPARE(readFile(env->contentDir() + "/dict/ok.json"), QByteArray("ok"));
        QVERIFY(!QFile::exists(env->root() + "/escaped.txt"));
        QVERIFY(!QFile::exists(env->root() + "/escaped2.txt"));
        // A skipped entry does not count as a failure, so the new version is stored.
        QCOMPARE(ConfigService::I()->Version(), 4);
    }

    // Every way the download can break: the screen says what failed, the old content and the
    // stored version stay, and the attempt's private folder goes.
    void brokenDownloadLeavesTheOldContent_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("failure");
        QTest::newRow("truncated archive") << "truncated" << "the archive cannot be unpacked";
        QTest::newRow("connection reset mid-body") << "reset" << "the download failed";
        QTest::newRow("connection refused") << "refused" << "the download failed";
        QTest::newRow("404") << "404" << "the download failed";
        QTest::newRow("500") << "500" << "the download failed";
        QTest::newRow("silent server") << "silent" << "the download failed";
        QTest::newRow("body cut short") << "cut short" << "the download failed";
    }
    void brokenDownloadLeavesTheOldContent() {
        QFETCH(QString, fault);
        QFETCH(QString, failure);
        // Neither the default 0 nor the offered 2, so both a reset and a premature store would
        // show.
        ConfigService::I()->setVersion(1);
        writeFile(env->contentDir() + "/dict/a.json", "old a");
        // One file that exists already and one that is new, so a partial unpacking is seen either
        // way.
        const QByteArray zip = zipBytes({{"dict/a.json", payload('n')}, {"dict/b.json", payload('b')}});
        const QString all = QStringLiteral("/all.zip");
        // Nothing listens on the discard port of loopback.
        serveIndex(2, fault == "refused" ? QStringLiteral("[\"http://127.0.0.1:9/all.zip\"]") : archiveLink());
        // Short enough for the silent server to be given up on well within the time QTRY_VERIFY
        // waits.
        env->repo->setStallTimeout(std::chrono::milliseconds(300));
        // The server announces the shortened length, so the download itself succeeds. The damage
        // shows only on unpacking, because a zip keeps its directory at the end; hence the
        // different failure text for this row.
        if (fault == "truncated")
            env->server.respond(all, 200, zip.left(zip.size() * 2 / 3), "application/zip");
        else if (fault == "reset")
            env->server.resetMidBody(all, zip);
        else if (fault == "404" || fault == "500")
            env->server.respond(all, fault.toInt(), "no", "text/plain");
        else if (fault == "silent")
            env->server.silent(all);
        else if (fault == "cut short")
            env->server.serve(all, TestHttpServer::Mode::CutShort, zip, "application/zip");

        UpdateContentController *c = openScreen();
        QTRY_VERIFY(c->isError());
        // Only the beginning is compared, which leaves the message free to go on with details.
        QVERIFY2(c->failure().startsWith(failure), qPrintable(c->failure()));
        QCOMPARE(AppFixture::screenItem("updateFailure")->property("text").toString(), c->failure());
        QCOMPARE(c->progressColor(), QColor(Qt::red));
        QCOMPARE(readFile(env->contentDir() + "/dict/a.json"), QByteArray("old a"));
        QVERIFY(!QFile::exists(env->contentDir() + "/dict/b.json"));
        QCOMPARE(ConfigService::I()->Version(), 1);
        // The attempt's private folder (the half archive, the staging) went with it.
        QTRY_VERIFY(QDir(env->tempDir()).entryList({".update-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
        // The names begin with a dot, so without QDir::Hidden the list would be empty whatever was
        // left behind.
        QVERIFY(QDir(env->contentDir()).entryList({".update-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
    }

    // Another user of the machine prepares the place an archive used to be saved at (a link to
    // a file of ours, and a file of their own at a name we could pick): the download never goes
    // there, so both stay as they were, and the update still lands.
    void preparedDownloadPathsChangeNothing() {
        UpdateContentController::setTemporaryDirResolver({});
        // The machine's shared temporary folder, stood in for by one of the test's own.
        const QByteArray keptTmp = qgetenv("TMPDIR");
        QDir().mkpath(env->root() + "/shared-tmp");
        qputenv("TMPDIR", QFile::encodeName(env->root() + "/shared-tmp"));
        writeFile(env->root() + "/victim.json", "precious");
        // On Unix tempPath() reads TMPDIR at each call, so this lies in the folder made above.
        const QString shared = QDir::tempPath() + "/all.zip";
        QVERIFY(QFile::link(env->root() + "/victim.json", shared));
        serveIndex(3, archiveLink());
        env->server.respond(QStringLiteral("/all.zip"), 200, zipBytes({{"dict/a.json", "new a"}}), "application/zip");
        openScreen();
        QTRY_COMPARE(nav->currentRoute(), QStringLiteral("/not-found"));
        QCOMPARE(readFile(env->contentDir() + "/dict/a.json"), QByteArray("new a"));
        // Writing through the link would change the victim's bytes, and replacing the link would
        // change its target, so the two checks cover both ways.
        QCOMPARE(readFile(env->root() + "/victim.json"), QByteArray("precious"));
        QCOMPARE(QFileInfo(shared).symLinkTarget(), env->root() + "/victim.json");
        // A null value means the variable was not set before, so it is removed and not left empty.
        if (keptTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", keptTmp);
        QVERIFY(QDir(env->contentDir()).entryList({".update-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
    }

    void percentAndMegabytesTexts_data() {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("megabytes");
        // 1 of 3 bytes is 33.33 percent, shown with one decimal; a single byte rounds to 0.00 MB.
        QTest::newRow("a third") << qint64(1) << qint64(3) << "33.3%"
                                 << "0.00 MB";
        // 3145728 is 3 * 1024 * 1024, so a megabyte is counted as 1024 * 1024 bytes here.
        QTest::newRow("done") << qint64(3145728) << qint64(3145728) << "100.0%"
                              << "3.00 MB";
        // A total of -1 stands for an unknown size and must not be used as a divisor: 500 bytes
        // received still give 0.0%.
        QTest::newRow("size unknown reports nothing") << qint64(500) << qint64(-1) << "0.0%"
                                                      << "0.00 MB";
    }
    void percentAndMegabytesTexts() {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        // Made directly, without a screen or a download, so the figures come only from the call
        // below.
        UpdateContentController c;
        c.showDownloadProgress(received, total);
        QTEST(UpdateContentController::percentText(c.progress()), "percent");
        QTEST(c.megabytesText(), "megabytes");
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here as well.
QTEST_MAIN(TestUpdateContent)
#include "tst_update_content.moc"
