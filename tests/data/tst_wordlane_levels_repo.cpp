/*
 * Runs WordlaneLevelsRepo against a local HTTP server and a temporary directory, covering document
 * reads, path checks, image sources and downloads. init() builds a fresh server, directory and
 * repository for each test and data row, and cleanup() takes them down again. Document reads need
 * the storage directory, which becomes known through getAppInfo(), so tests call that or resolve()
 * first. A read then tries the local file and turns to the server only if there is none. Tests
 * judge the outcome by the returned value, the requests the server saw, the files on disk and the
 * repository's log lines caught by RepoLog.
 */
#include "data/providers/content_paths.h"
#include "data/providers/wordlane_levels_repo.h"
#include "test_http_server.h"

#include <QCoroTask>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// Keeps the repository's debug lines while a test runs.
class RepoLog {
public:
    // Starts from an empty list, so a test sees only lines logged after this point. The list is
    // shared by all instances, which means two logs must not be alive at once.
    RepoLog() {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&RepoLog::handler);
    }
    // QVERIFY and QCOMPARE return from the test on failure. Restoring the handler in the
    // destructor covers those early exits too.
    ~RepoLog() { qInstallMessageHandler(m_previous); }
    [[nodiscard]] QStringList lines() const { return s_lines; }

private:
    // Must be static because Qt takes a plain function pointer as message handler. Messages
    // without the repository's prefix are dropped rather than passed to the previous handler.
    static void handler(QtMsgType, const QMessageLogContext &, const QString &msg) {
        if (msg.startsWith(QLatin1String("WordlaneLevelsRepo:")))
            s_lines << msg;
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

// Small documents that parse for their kind, so a failed read in a test comes from the status,
// transfer or path being tested. localFirstWithServerStopped() relies on kDict holding exactly two
// items.
const QByteArray kIndex = R"({"Version":5,"winversionNumber":9,"DownloadLinks":["https://x/all.zip"]})";
const QByteArray kModule = R"({"name":"Hello","cats":[{"name":"c","activities":[{"aType":"ListSwipe"}]}]})";
const QByteArray kDict = R"({"name":"Animals","items":[{"name":"cat"},{"name":"dog"}]})";
const QByteArray kInline = R"({"isRandom":true,"items":[{"name":"I am","taskMask":"I {txt:am}"}]})";
const QByteArray kExplore = R"({"name":"Town","items":[{"name":"p","imageX":0,"imageY":0,"imageZ":0,
    "imageH":10,"imageW":10}]})";

// Encodes a real PNG in memory. The 3 by 2 size is unequal on purpose of comparison:
// decodeImages() checks it, and swapped sides would show.
QByteArray pngBytes() {
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Creates the parent folders, replaces earlier content and reports success only if every byte was
// accepted. The file closes on return, so the repository can read it straight away.
bool writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The marker keeps an absent file distinct from an empty one and shows up plainly in a failed
// comparison.
QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Reads one document of the given kind and says whether a record came back.
bool readKind(WordlaneLevelsRepo &repo, const QString &kind, const QString &name) {
    // QCoro::waitFor runs an event loop until the task finishes, which lets an ordinary test slot
    // wait for a coroutine. The value itself is discarded; only its presence counts.
    if (kind == "module")
        return QCoro::waitFor(repo.getModule(name)).has_value();
    if (kind == "dict")
        return QCoro::waitFor(repo.getDict(name)).has_value();
    if (kind == "inline")
        return QCoro::waitFor(repo.getInline(name)).has_value();
    if (kind == "explore")
        return QCoro::waitFor(repo.getExplore(name)).has_value();
    // qFatal ends the process, so a mistyped kind in a table cannot pass for a failed read.
    qFatal("unknown kind");
}

} // namespace

// Qt Test runs the private slots as tests, takes rows from the slot of the same name ending in
// _data, and calls init() and cleanup() around each row.
class TestWordlaneLevelsRepo : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void appInfo();
    void readersFetchFromServer_data();
    void readersFetchFromServer();
    void chunkedAnswer();
    void serverFailures_data();
    void serverFailures();
    void localFirstWithServerStopped();
    void brokenLocalFileIsNotReplaced();
    void unresolvedDirectory();
    void hostileNamesRefused_data();
    void hostileNamesRefused();
    void concurrentReads();
    void safeContentPaths_data();
    void safeContentPaths();
    void imageProvider_data();
    void imageProvider();
    void downloadReplacesExistingFile();
    void downloadProgress_data();
    void downloadProgress();
    void failedDownloadLeavesNoFile_data();
    void failedDownloadLeavesNoFile();
    void networkFaults_data();
    void networkFaults();
    void decodeImages();

private:
    std::unique_ptr<TestHttpServer> server;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<WordlaneLevelsRepo> repo;
    // Counts calls to the directory resolver, so appInfo() can tell a repeated lookup from a
    // remembered one.
    int resolves = 0;

    // Makes the storage directory known. The index itself is ignored: callers such as
    // chunkedAnswer() set no route for it, and the directory is resolved even when that request
    // fails.
    void resolve() { QCoro::waitFor(repo->getAppInfo()); }
    // Plain concatenation, so contentPath has to begin with a slash.
    QString local(const QString &contentPath) const { return dir->path() + contentPath; }
};

// A failed check here makes Qt Test skip the test function, so no test runs with a server or
// directory that did not come up.
void TestWordlaneLevelsRepo::init() {
    server = std::make_unique<TestHttpServer>();
    QVERIFY(server->start());
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    repo = std::make_unique<WordlaneLevelsRepo>(server->baseUrl());
    resolves = 0;
    // The resolver reads dir when it is called, not when it is installed, so dir must stay alive
    // as long as the repository may use it.
    repo->setSupportDirResolver([this] {
        ++resolves;
        return dir->path();
    });
    // Short enough that silent servers end a test quickly, and far below the 5000 ms limit that
    // the failure tests allow.
    repo->setStallTimeout(300ms);
}

// The repository goes first, while the server it talks to and the directory its resolver reads
// still exist.
void TestWordlaneLevelsRepo::cleanup() {
    repo.reset();
    server.reset();
    dir.reset();
}

void TestWordlaneLevelsRepo::appInfo() {
    RepoLog log;
    // No directory is known until the first getAppInfo() call.
    QVERIFY(!repo->filesDir());
    server->respond("/info/info.json", 200, kIndex);
    const auto info = QCoro::waitFor(repo->getAppInfo());
    QVERIFY(info);
    QCOMPARE(info->Version, 5);
    QCOMPARE(repo->filesDir(), dir->path());

    // Failures yield none without a log line, and every call resolves the directory again.
    server->respond("/info/info.json", 500, kIndex);
    // The body is still a valid index, so the status alone causes this failure. The next case is
    // the reverse: status 200 with JSON that is an array instead of an object.
    QVERIFY(!QCoro::waitFor(repo->getAppInfo()));
    server->respond("/info/info.json", 200, "[1]");
    QVERIFY(!QCoro::waitFor(repo->getAppInfo()));
    // One success and two failures give three lookups and three requests, so neither the directory
    // nor the index is served from memory.
    QCOMPARE(resolves, 3);
    QCOMPARE(server->requests(), QStringList(3, "GET /info/info.json"));
    QVERIFY(log.lines().isEmpty());
}

void TestWordlaneLevelsRepo::readersFetchFromServer_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("module") << "module" << kModule;
    QTest::newRow("dict") << "dict" << kDict;
    QTest::newRow("inline") << "inline" << kInline;
    QTest::newRow("explore") << "explore" << kExplore;
}

void TestWordlaneLevelsRepo::readersFetchFromServer() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, body);
    resolve();
    // resolve() has already asked for the index. Without clearing, that request would stand first
    // in the list compared below.
    server->clearRequests();
    server->respond("/" + kind + "/hello_x.json", 200, body);
    RepoLog log;
    // No local file exists, so the read has to go to the server. The exact request list also shows
    // that it asks once and for nothing else.
    QVERIFY(readKind(*repo, kind, "hello_x"));
    QCOMPARE(server->requests(), QStringList{"GET /" + kind + "/hello_x.json"});
    QVERIFY(log.lines().isEmpty());
}

void TestWordlaneLevelsRepo::chunkedAnswer() {
    resolve();
    QByteArray big = R"({"name":"Many","items":[)";
    // The comma goes before each item except the first, which keeps the JSON valid. The finished
    // document is about 4,700 bytes long.
    for (int i = 0; i < 300; ++i)
        big += (i ? "," : "") + QByteArray(R"({"name":"w)") + QByteArray::number(i) + R"("})";
    big += "]}";
    server->respondChunked("/dict/many.json", big, 100);
    const auto dict = QCoro::waitFor(repo->getDict("many"));
    QVERIFY(dict);
    // The full count shows that the pieces were joined without loss before parsing.
    QCOMPARE(dict->items->size(), 300);
}

void TestWordlaneLevelsRepo::serverFailures_data() {
    // The mode travels as an int and is cast back in serverFailures().
    QTest::addColumn<int>("mode"); // TestHttpServer::Mode
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");

    const int respond = int(TestHttpServer::Mode::Respond);
    // The status rows carry a dictionary that would parse, so a reader that ignored the status
    // would succeed and fail the test.
    QTest::newRow("404") << respond << 404 << kDict;
    QTest::newRow("500") << respond << 500 << kDict;
    QTest::newRow("201 is not 200") << respond << 201 << kDict;
    QTest::newRow("malformed JSON") << respond << 200 << QByteArray(R"({"name":"x",)");
    QTest::newRow("array instead of object") << respond << 200 << QByteArray(R"([{"name":"x"}])");
    // Well-formed JSON that the dictionary model turns down, unlike the two rows above it, which
    // fail on syntax and on the top-level type.
    QTest::newRow("document does not parse") << respond << 200 << QByteArray(R"({"items":[{"id":1}]})");
    // 100,000 nested arrays could exhaust the stack of a parser that recurses per level. The row
    // expects an ordinary failure with one log line.
    QTest::newRow("absurd nesting") << respond << 200
                                    << R"({"img":)" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}";
    QTest::newRow("reset mid-body") << int(TestHttpServer::Mode::ResetMidBody) << 200 << kDict;
    // No answer ever comes, so only the stall timeout ends this read.
    QTest::newRow("silent server") << int(TestHttpServer::Mode::Silent) << 0 << QByteArray();
}

void TestWordlaneLevelsRepo::serverFailures() {
    QFETCH(int, mode);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    resolve();
    server->setRoute("/dict/d.json", {TestHttpServer::Mode(mode), status, body, "application/json"});
    RepoLog log;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!QCoro::waitFor(repo->getDict("d")));
    QVERIFY2(clock.elapsed() < 5000, "a stalled transfer must end");
    // Exactly one line per failed read, whatever the cause.
    QCOMPARE(log.lines().size(), 1);
}

void TestWordlaneLevelsRepo::localFirstWithServerStopped() {
    server->respond("/info/info.json", 200, kIndex);
    QVERIFY(QCoro::waitFor(repo->getAppInfo()));
    QVERIFY(writeFile(local("/module/m.json"), kModule));
    QVERIFY(writeFile(local("/dict/m.json"), kDict));
    QVERIFY(writeFile(local("/inline/m.json"), kInline));
    QVERIFY(writeFile(local("/explore/m.json"), kExplore));
    QVERIFY(writeFile(local("/img/cat.png"), pngBytes()));
    // From here on a read can succeed only from disk. The directory was resolved by the index read
    // above, which is why that had to come first.
    server->stop();
    server->clearRequests();

    RepoLog log;
    for (const char *kind : {"module", "dict", "inline", "explore"})
        QVERIFY2(readKind(*repo, kind, "m"), kind);
    QCOMPARE(QCoro::waitFor(repo->getDict("m"))->items->size(), 2);
    const QUrl picture = repo->getImageProvider(QStringLiteral("/img/cat.png"));
    QCOMPARE(picture, QUrl::fromLocalFile(local("/img/cat.png")));
    QVERIFY(QCoro::waitFor(repo->convertImageProviderToUint8List(picture)).ok());
    // The index has no local fallback: it fails now although it was read successfully moments ago.
    QVERIFY(!QCoro::waitFor(repo->getAppInfo()));
    QVERIFY(server->requests().isEmpty());
    QVERIFY(log.lines().isEmpty());
}

void TestWordlaneLevelsRepo::brokenLocalFileIsNotReplaced() {
    resolve();
    server->respond("/dict/d.json", 200, kDict);
    server->clearRequests();
    // The server holds a good copy under the same name. A local file that exists still decides the
    // result, even if it does not parse.
    QVERIFY(writeFile(local("/dict/d.json"), R"({"name":"broken",)"));
    RepoLog log;
    QVERIFY(!QCoro::waitFor(repo->getDict("d")));
    QVERIFY(server->requests().isEmpty());
    QCOMPARE(log.lines().size(), 1);
    // The line has to name the full local path, so that whoever reads the log can find the damaged
    // file.
    QVERIFY2(log.lines().first().contains(local("/dict/d.json")), qPrintable(log.lines().first()));
}

// Leaves out resolve() deliberately for this case. Without a directory the read fails before the
// server is asked, even though the server could answer.
void TestWordlaneLevelsRepo::unresolvedDirectory() {
    server->respond("/dict/d.json", 200, kDict);
    RepoLog log;
    QVERIFY(!QCoro::waitFor(repo->getDict("d")));
    QVERIFY(server->requests().isEmpty());
    QCOMPARE(log.lines().size(), 1);
}

void TestWordlaneLevelsRepo::hostileNamesRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "../secret";
    QTest::newRow("only dots") << "..";
    // Two dots in a row are refused even inside a name, where they would not climb a folder.
    QTest::newRow("dots inside") << "a..b";
    QTest::newRow("slash") << "a/b";
    QTest::newRow("backslash") << "a\\b";
    QTest::newRow("empty") << "";
    QTest::newRow("newline") << "a\nb";
    // Built from a QChar because a NUL in a string literal would end the string there and leave it
    // empty.
    QTest::newRow("nul") << QString(QChar(0)) + "x";
    // 0x85 is a control character outside ASCII, so a test for codes below 0x20 alone would let it
    // through.
    QTest::newRow("a control character above ASCII") << QString(QChar(0x85)) + "x";
}

void TestWordlaneLevelsRepo::hostileNamesRefused() {
    QFETCH(QString, name);
    resolve();
    server->clearRequests();
    QVERIFY(writeFile(dir->path() + "/secret.json", kDict)); // what "../secret" would reach locally
    RepoLog log;
    QVERIFY(!QCoro::waitFor(repo->getDict(name)));
    // With no request and no record despite the planted file, the name was refused before either
    // source was tried.
    QVERIFY(server->requests().isEmpty());
    QCOMPARE(log.lines().size(), 1);
    // The name check is also public on its own and has to agree with what the repository refuses.
    QVERIFY(!isSafeContentName(name));
}

void TestWordlaneLevelsRepo::concurrentReads() {
    resolve();
    server->respond("/dict/a.json", 200, kDict);
    server->respond("/inline/b.json", 200, kInline);
    server->silent("/dict/slow.json");
    QVERIFY(writeFile(local("/module/c.json"), kModule));
    // QCoro tasks start when they are created, so all four reads are under way before the first
    // wait.
    auto a = repo->getDict("a");
    auto slow = repo->getDict("slow");
    auto b = repo->getInline("b");
    auto c = repo->getModule("c");
    // Waiting in an order unlike the starting order shows that the reads do not depend on each
    // other. The silent one comes last and ends by its stall timeout without disturbing the rest.
    QVERIFY(QCoro::waitFor(std::move(c)));
    QVERIFY(QCoro::waitFor(std::move(b)));
    QVERIFY(QCoro::waitFor(std::move(a)));
    QVERIFY(!QCoro::waitFor(std::move(slow)));
    // The accepting counterpart to hostileNamesRefused(): an underscore is allowed in a name.
    QVERIFY(isSafeContentName("hello_module"));
}

void TestWordlaneLevelsRepo::safeContentPaths_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected"); // empty: refused

    QTest::newRow("plain") << "/img/a.png"
                           << "/root/img/a.png";
    QTest::newRow("relative entry") << "dict/a.json"
                                    << "/root/dict/a.json";
    // The double slash collapses, "." disappears and "b/.." cancels out, which leaves img/a.png
    // below the root.
    QTest::newRow("folded") << "//img/./b/../a.png"
                            << "/root/img/a.png";
    QTest::newRow("leaves root") << "/../etc/passwd"
                                 << "";
    // Depth is what counts: "a" goes one down, the first ".." returns to the root and the second
    // leaves it, so the path is refused.
    QTest::newRow("leaves root later") << "a/../../x"
                                       << "";
    // Folds to the root itself, which names no file.
    QTest::newRow("only the root") << "/a/.."
                                   << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("control character") << "/img/a\x01.png"
                                       << "";
    QTest::newRow("control character above ASCII") << QString("/img/a") + QChar(0x85) + ".png"
                                                   << "";
}

void TestWordlaneLevelsRepo::safeContentPaths() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    // A refusal comes back as an empty optional and is mapped to the empty string that the table
    // uses for it. The root is passed with a trailing slash, yet the results hold no double slash.
    QCOMPARE(safeContentPath("/root/", path).value_or(QString()), expected);
}

void TestWordlaneLevelsRepo::imageProvider_data() {
    QTest::addColumn<bool>("hasPath");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected"); // "noimage", "local:<path>" or "server:<path>"

    QTest::newRow("absent") << false << ""
                            << "noimage";
    QTest::newRow("empty") << true << ""
                           << "noimage";
    QTest::newRow("local file") << true << "/img/cat.png"
                                << "local:/img/cat.png";
    // The path is folded before the local lookup, so the file is found although no folder img/x
    // exists.
    QTest::newRow("local after folding") << true << "/img/x/../cat.png"
                                         << "local:/img/cat.png";
    QTest::newRow("missing locally") << true << "/img/dog.png"
                                     << "server:/img/dog.png";
    // A path that leaves the root gives the placeholder picture. It is not handed on to the
    // server.
    QTest::newRow("escapes the root") << true << "/../../etc/passwd"
                                      << "noimage";
    // Glued straight onto host and port, the text before "@" would be read as user info and
    // evil.example as the host. The added slash keeps it all in the path.
    QTest::newRow("no leading slash") << true << "@evil.example/x.png"
                                      << "server:/@evil.example/x.png";
    // Left unescaped, "?" would start a query and "#" a fragment, and the server would be asked
    // for "/a" alone.
    QTest::newRow("query characters stay in the path") << true << "/a?b#c.png"
                                                       << "server:/a?b#c.png";
    // Content marks a word without a picture this way; the server is never asked for it.
    QTest::newRow("fake picture") << true << "/fake/seven.png"
                                  << "noimage";
    QTest::newRow("fake folder only") << true << "/fake"
                                      << "noimage";
}

void TestWordlaneLevelsRepo::imageProvider() {
    QFETCH(bool, hasPath);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    resolve();
    // The only picture on disk; rows for other paths have to fall through to the server or to the
    // placeholder.
    QVERIFY(writeFile(local("/img/cat.png"), pngBytes()));
    const QUrl url = repo->getImageProvider(hasPath ? std::optional<QString>(path) : std::nullopt);
    if (expected == "noimage") {
        QCOMPARE(url, WordlaneLevelsRepo::noImageSource());
    } else if (expected.startsWith("local:")) {
        // mid(6) cuts off "local:", and mid(7) below cuts off the seven characters of "server:".
        QCOMPARE(url, QUrl::fromLocalFile(local(expected.mid(6))));
    } else {
        QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(url.port(), int(server->port()));
        // Compared in decoded form, so "/a?b#c.png" matches its escaped URL. The next check
        // confirms that nothing slipped into a query or fragment.
        QCOMPARE(url.path(QUrl::FullyDecoded), expected.mid(7));
        QVERIFY(!url.hasQuery() && !url.hasFragment());
    }
    // With a path, a second call must give the same URL. Without one, path is empty, and an empty
    // and a null string must give the same result.
    QCOMPARE(repo->getImageProvider(path), hasPath ? url : repo->getImageProvider(QString()));
}

void TestWordlaneLevelsRepo::downloadReplacesExistingFile() {
    const QString target = dir->path() + "/all.zip";
    QVERIFY(writeFile(target, "old archive"));
    server->respond("/all.zip", 200, "new archive", "application/zip");
    RepoLog log;
    // Works without resolve(), since the target is given in full. An empty progress callback is
    // accepted, and an empty returned string means success.
    QCOMPARE(QCoro::waitFor(repo->download_file(server->url("/all.zip"), target, {})), QString());
    QCOMPARE(readFile(target), QByteArray("new archive"));
    QVERIFY(log.lines().isEmpty());
    // No temporary file may stay behind next to the archive.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"all.zip"});
}

void TestWordlaneLevelsRepo::downloadProgress_data() {
    QTest::addColumn<bool>("chunked");
    QTest::newRow("with Content-Length") << false;
    QTest::newRow("chunked, no total") << true;
}

void TestWordlaneLevelsRepo::downloadProgress() {
    QFETCH(bool, chunked);
    const QByteArray body(5000, 'z');
    // A chunked answer announces no length, so the total is unknown and must be reported as -1 in
    // each call. With Content-Length it is 5000 throughout.
    if (chunked)
        server->respondChunked("/all.zip", body, 700);
    else
        server->respond("/all.zip", 200, body, "application/zip");
    QList<QPair<qint64, qint64>> calls;
    const QString target = dir->path() + "/all.zip";
    QCoro::waitFor(repo->download_file(server->url("/all.zip"), target, [&calls](qint64 got, qint64 total) {
        calls.append({got, total});
    }));
    QCOMPARE(readFile(target), body);
    QVERIFY(!calls.isEmpty());
    // The last report has to reach the full 5000 bytes, so a progress bar fed from it ends at its
    // maximum. How many calls come before that is left open.
    QCOMPARE(calls.last().first, body.size());
    for (const auto &[got, total] : calls)
        QCOMPARE(total, chunked ? qint64(-1) : qint64(body.size()));
}

void TestWordlaneLevelsRepo::failedDownloadLeavesNoFile_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("unreachable address") << "unreachable";
    QTest::newRow("404") << "404";
    QTest::newRow("reset mid-body") << "reset";
    QTest::newRow("silent server") << "silent";
    QTest::newRow("not a web address") << "file";
}

void TestWordlaneLevelsRepo::failedDownloadLeavesNoFile() {
    QFETCH(QString, how);
    const QString target = dir->path() + "/all.zip";
    QVERIFY(writeFile(target, "old archive"));
    QString address = server->url("/all.zip");
    if (how == "unreachable") {
        server->stop(); // nothing listens on the port any more
    } else if (how == "404") {
        server->respond("/all.zip", 404, "missing", "text/plain");
    } else if (how == "reset") {
        server->resetMidBody("/all.zip", QByteArray(100000, 'z'));
    } else if (how == "silent") {
        server->silent("/all.zip");
    } else {
        // This file exists and is readable, so the download fails because of the kind of address
        // and not because of a missing source.
        QVERIFY(writeFile(dir->path() + "/elsewhere.zip", "local"));
        address = QUrl::fromLocalFile(dir->path() + "/elsewhere.zip").toString();
    }
    // An archive of an earlier download stays as it was until a new one has fully arrived.
    QVERIFY(writeFile(target, "earlier"));
    RepoLog log;
    QElapsedTimer clock;
    clock.start();
    const QString reason = QCoro::waitFor(repo->download_file(address, target, {}));
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(log.lines().size(), 1);
    QVERIFY(!reason.isEmpty());
    // The returned reason must also appear in the single log line, so the caller and the log tell
    // the same story.
    QVERIFY2(log.lines().constFirst().contains(reason), qPrintable(log.lines().constFirst()));
    QCOMPARE(readFile(target), QByteArray("earlier"));
    QStringList left = QDir(dir->path()).entryList(QDir::Files);
    // Only the "file" case creates this one; in the other cases the call removes nothing. Any
    // partial download left over would still show up in the comparison.
    left.removeAll("elsewhere.zip");
    QCOMPARE(left, QStringList{"all.zip"});
}

// Every read from the server and the download, against each way a network or a server fails.
// A failure is reported (readers log one line, the index fails quietly, the download names its
// reason) and changes nothing stored; an answer that is slow but steady, or that sends more than it
// announced, is read exactly as announced.
void TestWordlaneLevelsRepo::networkFaults_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fault");
    // Whether the operation must succeed despite the fault.
    QTest::addColumn<bool>("read");
    const QList<std::pair<const char *, bool>> faults = {
        {"refused", false},          {"404", false},   {"500", false},
        {"silent server", false},    {"cut short", false}, {"reset mid-body", false},
        {"slow drip", true},         {"ten times longer", true},
    };
    // Six kinds times eight faults give 48 rows, named like "dict, slow drip".
    for (const char *kind : {"index", "module", "dict", "inline", "explore", "download"}) {
        for (const auto &[fault, read] : faults)
            QTest::addRow("%s, %s", kind, fault) << QString::fromLatin1(kind) << QString::fromLatin1(fault) << read;
    }
}

void TestWordlaneLevelsRepo::networkFaults() {
    QFETCH(QString, kind);
    QFETCH(QString, fault);
    QFETCH(bool, read);
    server->respond("/info/info.json", 200, kIndex);
    // Has to run while the server still answers normally and before the fault is set up, so that
    // only the operation under test meets the fault.
    resolve();
    QVERIFY(writeFile(local("/dict/kept.json"), kDict));
    const QString target = local("/all.zip");
    QVERIFY(writeFile(target, "earlier"));

    // The download body is much larger than the JSON documents, so the transfer faults are also
    // tried on a long answer.
    const QHash<QString, QByteArray> bodies = {{"index", kIndex},     {"module", kModule},
                                               {"dict", kDict},       {"inline", kInline},
                                               {"explore", kExplore}, {"download", QByteArray(60000, 'z')}};
    const QByteArray body = bodies.value(kind);
    // The name "d" must match the one passed to readKind() below, otherwise the fault would sit on
    // a path nobody requests.
    const QString path = kind == "index" ? QStringLiteral("/info/info.json")
                         : kind == "download" ? QStringLiteral("/all.zip")
                                              : "/" + kind + "/d.json";
    using Mode = TestHttpServer::Mode;
    if (fault == "refused")
        server->stop();
    else if (fault == "404" || fault == "500")
        server->respond(path, fault.toInt(), body);
    else if (fault == "silent server")
        server->silent(path);
    else if (fault == "cut short")
        server->serve(path, Mode::CutShort, body);
    else if (fault == "reset mid-body")
        server->resetMidBody(path, body);
    else if (fault == "slow drip")
        server->serve(path, Mode::Drip, body);
    else
        server->serve(path, Mode::Overlong, body);

    // Takes a snapshot of the directory tree: each path with the first 64 hex digits, that is 32
    // bytes, of its content. Hidden files are included so that a leftover temporary file counts as
    // a change.
    const auto stored = [this] {
        QStringList files;
        QDirIterator it(dir->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            files << file + "=" + readFile(file).toHex().left(64);
        }
        // Directory iteration has no guaranteed order, so two snapshots can be compared only once
        // sorted.
        files.sort();
        return files;
    };
    const QStringList before = stored();
    RepoLog log;
    if (kind == "index") {
        QCOMPARE(QCoro::waitFor(repo->getAppInfo()).has_value(), read);
        QVERIFY(log.lines().isEmpty());
    } else if (kind == "download") {
        const QString reason = QCoro::waitFor(repo->download_file(server->url(path), target, {}));
        QVERIFY2(reason.isEmpty() == read, qPrintable(reason));
        // For the overlong answer this means the target holds exactly the 60,000 announced bytes,
        // without the surplus.
        QCOMPARE(readFile(target), read ? body : QByteArray("earlier"));
        QCOMPARE(log.lines().size(), read ? 0 : 1);
    } else {
        QCOMPARE(readKind(*repo, kind, "d"), read);
        QCOMPARE(log.lines().size(), read ? 0 : 1);
    }
    // A successful download is the one case that may change the disk. Successful reads are
    // included in the check, so a document fetched from the server is not saved locally.
    if (kind != "download" || !read)
        QCOMPARE(stored(), before);
}

void TestWordlaneLevelsRepo::decodeImages() {
    resolve();
    // Neither bad picture can be told from its path: getImageProvider() looks only at where a file
    // is, and the content is first judged when it is decoded.
    QVERIFY(writeFile(local("/img/good.png"), pngBytes()));
    QVERIFY(writeFile(local("/img/bad.png"), "not a picture"));
    server->respond("/img/remote.png", 200, pngBytes(), "image/png");
    server->respond("/img/remote_bad.png", 200, "garbage", "image/png");

    const ImageResult good = QCoro::waitFor(
        repo->convertImageProviderToUint8List(repo->getImageProvider(QStringLiteral("/img/good.png"))));
    QVERIFY2(good.ok(), qPrintable(good.error));
    QCOMPARE(good.image.size(), QSize(3, 2));
    const ImageResult remote = QCoro::waitFor(
        repo->convertImageProviderToUint8List(repo->getImageProvider(QStringLiteral("/img/remote.png"))));
    QVERIFY2(remote.ok(), qPrintable(remote.error));

    // The three cases are a local file that is no picture, a 200 answer that is no picture, and a
    // path found neither on disk nor among the server's routes. Each must give an error text as
    // well as a failed result.
    for (const char *broken : {"/img/bad.png", "/img/remote_bad.png", "/img/absent.png"}) {
        const ImageResult r = QCoro::waitFor(
            repo->convertImageProviderToUint8List(repo->getImageProvider(QString::fromLatin1(broken))));
        QVERIFY2(!r.ok() && !r.error.isEmpty(), broken);
    }
}

// QImage and QUrl work without a GUI application, so the tests also run on machines that have no
// display.
QTEST_GUILESS_MAIN(TestWordlaneLevelsRepo)
#include "tst_wordlane_levels_repo.moc"
