// The whole application, in-process, against a real web server: nginx on loopback serves the
// built content pack; the learner's road runs online, then the content is downloaded, the server
// is stopped and the same road runs offline.
#include "app/app.h"
#include "core/navigation/navigator.h"
#include "core/registry/service_registry.h"
#include "core/services/config_service.h"
#include "core/services/tts_service.h"
#include "data/providers/wordlane_levels_repo.h"
#include "fake_speech_engine.h"
#include "modules/activities/dict_auto/dict_auto_controller.h"
#include "modules/activities/dict_card/dict_card_controller.h"
#include "modules/activities/dict_match/dict_match_controller.h"
#include "modules/activities/dict_sel_single/dict_sel_single_controller.h"
#include "modules/activities/dict_sel_tf/dict_sel_tf_controller.h"
#include "modules/activities/dict_write/dict_write_controller.h"
#include "modules/activities/explore_card/explore_controller.h"
#include "modules/activities/inline_simple/inline_simple_controller.h"
#include "modules/course/course_controller.h"
#include "modules/general/update_content/update_content_controller.h"
#include "modules/home/home_controller.h"

#include <QCoro/QCoroTask>
#include <QDirIterator>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Mirrors the files below one folder into another. Each path is cut by the length of "from", so
// /a/server/info/info.json copied from /a/server keeps /info/info.json behind the new root.
// Folders are made only where a file needs them, so empty ones are not carried over. QFile::copy
// does not overwrite, so an existing target ends the copy with false.
bool copyTree(const QString &from, const QString &to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(source, target))
            return false;
    }
    return true;
}

// Port 0 lets the system pick an unused port. The probe closes when it goes out of scope, which
// releases the number for nginx to bind.
int freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// True once something takes a connection on the loopback port within 200 ms. startServer() polls
// it to learn that nginx is up, and the offline test uses it to prove that nginx is gone.
bool accepting(int port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    return socket.waitForConnected(200);
}

// The fixed path is tried first because /usr/sbin is often not on an ordinary user's PATH. An
// empty result means that no candidate can be run, and initTestCase() turns that into a failure.
QString nginxBinary() {
    for (const QString &candidate :
         {QStringLiteral("/usr/sbin/nginx"), QStandardPaths::findExecutable("nginx")}) {
        if (!candidate.isEmpty() && QFileInfo(candidate).isExecutable())
            return candidate;
    }
    return {};
}

// Keeps the order of the spoken words and drops the engine's other recorded calls, so tests can
// compare exact lists of words.
QStringList spoken(FakeSpeechEngine *engine) {
    return engine->calls.filter(QRegularExpression("^speak:"));
}

// Popups are recognised by a property that only the wanted kind declares: property() gives an
// invalid variant for an unknown name. The first matching direct child of the navigator wins, and
// null means that it is not open yet, which lets callers poll.
QObject *openPopupWith(const char *property) {
    for (QObject *child : Navigator::instance()->findChildren<QObject *>(Qt::FindDirectChildrenOnly)) {
        if (child->property(property).isValid())
            return child;
    }
    return nullptr;
}

} // namespace

// The test slots run in the order of their declaration and share one running application and one
// server. Each therefore starts on /home and leaves the app there with the speech log emptied. The
// offline test stays last because it stops the server for good.
class TestLessonRoad : public QObject {
    Q_OBJECT

    QTemporaryDir root; // served tree, nginx prefix, settings, support and temporary folders
    // Declared after root, so it is destroyed before the folder that holds its configuration and
    // logs.
    QProcess nginx;
    // Chosen once in initTestCase(), before the configuration and the base address are built from
    // it.
    int port = 0;
    // Not owned: the speech service in the registry holds the engine, and the tests only read and
    // empty its log.
    FakeSpeechEngine *engine = nullptr;
    // Created only after the registry has been filled, and released in cleanupTestCase() while the
    // server is still there.
    std::unique_ptr<App> app;
    Navigator *nav = Navigator::instance();

    QString served() const { return root.path() + "/served"; }
    // The repository's resolver points here, so the downloaded content lands in the temporary root
    // and not in the user's own data folder.
    QString support() const { return root.path() + "/support"; }

    // Needs port and the served tree to be set beforehand. Returns false if the configuration
    // cannot be written, if nginx does not start or exits early, or if the port is still closed
    // after ten seconds.
    bool startServer() {
        const QString prefix = root.path() + "/nginx";
        QDir().mkpath(prefix + "/logs");
        QFile conf(prefix + "/nginx.conf");
        if (!conf.open(QIODevice::WriteOnly))
            return false;
        // Workers of a root master would switch to an unprivileged user that cannot read the
        // private temporary folder, so they stay the same user.
        const QString user = geteuid() == 0 ? QStringLiteral("user root;\n") : QString();
        // "daemon off" keeps nginx as the direct child, so that QProcess can see its state and end
        // it. The pid, log and temporary paths all lie under the prefix, so an ordinary user can
        // run it. The first arg() call fills %1 and %2 together, and the next two fill the port
        // and the root.
        conf.write(
            QStringLiteral(
                "%1worker_processes 1;\ndaemon off;\npid %2/nginx.pid;\nerror_log %2/logs/error.log;\n"
                "events { worker_connections 64; }\n"
                "http {\n  access_log off;\n"
                "  types { application/json json; application/zip zip; image/png png; image/jpeg jpg; }\n"
                "  default_type application/octet-stream;\n"
                "  client_body_temp_path %2/body; proxy_temp_path %2/proxy; fastcgi_temp_path %2/fcgi;\n"
                "  uwsgi_temp_path %2/uwsgi; scgi_temp_path %2/scgi;\n"
                "  server { listen 127.0.0.1:%3; root %4; }\n}\n")
                .arg(user, prefix)
                .arg(port)
                .arg(served())
                .toUtf8());
        conf.close();
        // nginx reports configuration errors on stderr; merging the channels lets the failure
        // message in initTestCase() show them through readAll().
        nginx.setProcessChannelMode(QProcess::MergedChannels);
        nginx.start(nginxBinary(), {"-p", prefix, "-c", prefix + "/nginx.conf"});
        if (!nginx.waitForStarted(5000))
            return false;
        QDeadlineTimer deadline(10000);
        // A started process is not yet a listening one, so the port itself is polled. The state
        // check ends the wait at once if nginx has already exited, for instance over a bad
        // configuration.
        while (!accepting(port)) {
            if (deadline.hasExpired() || nginx.state() == QProcess::NotRunning)
                return false;
            // qWait() runs the event loop, which QProcess needs to notice that its child has
            // ended.
            QTest::qWait(50);
        }
        return true;
    }

    // Asks first and kills after five seconds. The offline test and cleanupTestCase() both call
    // it; with no process running, the calls do nothing and the waits return at once.
    void stopServer() {
        nginx.terminate();
        if (!nginx.waitForFinished(5000))
            nginx.kill();
        nginx.waitForFinished(2000);
    }

    // From the home screen: open the first lesson set and wait for its categories.
    CourseController *openLessonSet() {
        // A null controller here means that the app is not on the home screen, usually because an
        // earlier test did not find its way back.
        auto *home = qobject_cast<HomeController *>(nav->currentController());
        if (!home)
            return nullptr;
        home->OpenLesson(0);
        auto *course = qobject_cast<CourseController *>(nav->currentController());
        // Loading finishes asynchronously, and cats() is read right after this returns. The caller
        // gets null if the load takes over ten seconds or if another screen opened, and has to go
        // back from /module itself.
        if (course && !QTest::qWaitFor([&] { return !course->isLoading(); }, 10000))
            return nullptr;
        return course;
    }

    // The flash cards of the first category's "animals" activity, through the activity chooser.
    void walkFlashCardsAndAutoPlay(const QString &mode) {
        // The mode only labels a failure. The same steps run with and without the server, which is
        // what shows that the downloaded content can replace it.
        CourseController *course = openLessonSet();
        QVERIFY2(course, qPrintable(mode));
        QCOMPARE(nav->currentRoute(), QStringLiteral("/module"));
        QVERIFY(!course->cats().isEmpty());

        course->_handleTap(0, 1); // a UNIVERSAL activity opens the chooser
        QObject *chooser = nullptr;
        QTRY_VERIFY((chooser = openPopupWith("entries")));
        // Setting the result and closing the popup stands in for the learner's tap on an entry.
        // The chosen screen opens after the close, hence the wait for the route.
        chooser->setProperty("result", QStringLiteral("/dict-card"));
        QMetaObject::invokeMethod(chooser, "close");
        QTRY_COMPARE(nav->currentRoute(), QStringLiteral("/dict-card"));

        auto *cards = qobject_cast<DictCardController *>(nav->currentController());
        QVERIFY(cards);
        QTRY_VERIFY(!cards->isLoading());
        QCOMPARE(cards->contentName(), QStringLiteral("animals"));
        // The steps below read the cards at 0 and 1.
        QVERIFY(cards->count() > 2);
        const QString first = cards->dictbase()->items->at(0).name;
        const QString second = cards->dictbase()->items->at(1).name;
        // The whole list is compared, so the first word must have been spoken exactly once and
        // nothing else before it. This relies on the log having been emptied by whatever ran
        // earlier.
        QTRY_COMPARE(spoken(engine), QStringList{"speak:" + first});
        cards->SetIndex(1); // the learner swipes to the next card
        QTRY_COMPARE(spoken(engine).last(), "speak:" + second);
        nav->back();
        QCOMPARE(nav->currentRoute(), QStringLiteral("/module"));

        // Without this, a word left from the flash cards could satisfy the check on auto-play
        // below.
        engine->takeCalls();
        course->PlayCategory(0);
        QCOMPARE(nav->currentRoute(), QStringLiteral("/dict-auto"));
        auto *autoPlay = qobject_cast<DictAutoController *>(nav->currentController());
        QVERIFY(autoPlay);
        // Auto-play gathers several dictionaries before it starts, so it gets more than the
        // default five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!autoPlay->isLoading(), 15000);
        QVERIFY(autoPlay->isPlaying());
        QVERIFY(autoPlay->count() > 20); // every card dictionary of the category
        const QString firstAuto = autoPlay->playList().at(0).name;
        // Playback runs on by itself and may already be past the first word, so the log is
        // searched and not compared as a whole.
        QTRY_VERIFY(spoken(engine).contains("speak:" + firstAuto));
        // One step back to the lesson set, a second to the home screen.
        nav->back();
        nav->back();
        QCOMPARE(nav->currentRoute(), QStringLiteral("/home"));
        engine->takeCalls();
    }

private slots:
    void initTestCase() {
        if (nginxBinary().isEmpty())
            QFAIL("nginx is not installed: scripts/install-deps installs nginx-light");
        const QString built = QStringLiteral(WORDLANE_BINARY_DIR "/content/server");
        QVERIFY2(QFile::exists(built + "/info/info.json"), "the content pack has not been built");
        // The tests work on a copy because the index is rewritten below, and the build's own pack
        // has to stay as it was.
        QVERIFY(copyTree(built, served()));
        port = freePort();
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);

        // The index names the archive on the build's own server; here it lies on this one.
        QFile info(served() + "/info/info.json");
        QVERIFY(info.open(QIODevice::ReadOnly));
        QJsonObject index = QJsonDocument::fromJson(info.readAll()).object();
        info.close();
        // Only the links change; the version in the index stays, and it is what later triggers the
        // update sheet.
        index["DownloadLinks"] = QJsonArray{base + "/all.zip"};
        // Truncating matters when the new text is shorter: the tail of the old one would otherwise
        // follow it and break the JSON.
        QVERIFY(info.open(QIODevice::WriteOnly | QIODevice::Truncate));
        info.write(QJsonDocument(index).toJson());
        info.close();
        QVERIFY2(startServer(), qPrintable(QString::fromUtf8(nginx.readAll())));

        // Settings that a first run would ask for, and speech through the recording engine.
        auto &registry = ServiceRegistry::global();
        // The services go into the registry before the app starts, so that start-up finds these
        // and does not make its own with the user's settings and a real voice.
        auto *config = registry.put(std::make_unique<ConfigService>(root.path() + "/settings"));
        // init() is a coroutine; waitFor() runs the event loop until it is done, so the setters
        // below work on initialised settings.
        QCoro::waitFor(config->init());
        config->setIsFirstRun(false);
        config->setLangUi(QStringLiteral("en_US"));
        config->setIsAutoRemeber(true);
        config->setAutoScrollDelay(0);
        auto fake = std::make_unique<FakeSpeechEngine>();
        // The pointer is taken before the move, which leaves "fake" empty.
        engine = fake.get();
        auto *tts = registry.put(std::make_unique<TtsService>(std::move(fake)));
        QCoro::waitFor(tts->init());
        auto *repo = registry.put(std::make_unique<WordlaneLevelsRepo>(base));
        const QString dir = support();
        // The folder name is captured by value because the resolver is called long after this
        // function has returned.
        repo->setSupportDirResolver([dir] {
            QDir().mkpath(dir);
            return dir;
        });
        const QString tmp = root.path() + "/tmp";
        QDir().mkpath(tmp);
        UpdateContentController::setTemporaryDirResolver([tmp] { return tmp; });

        app = std::make_unique<App>();
        QVERIFY(app->start());
        QCOMPARE(nav->currentRoute(), QStringLiteral("/home"));
        auto *home = qobject_cast<HomeController *>(nav->currentController());
        QTRY_VERIFY_WITH_TIMEOUT(home->isReady(), 15000);
        // A newer content version on the server brings up the update sheet; the learner stays online.
        QObject *sheet = nullptr;
        // The sheet follows from an answer of the server, so it can come well after the home
        // screen is ready. Closing it without choosing a download leaves the support folder empty
        // for the online tests.
        QTRY_VERIFY_WITH_TIMEOUT((sheet = openPopupWith("result")) || nav->openPopupCount() > 0, 15000);
        nav->closePopups();
        QTRY_COMPARE(nav->openPopupCount(), 0);
        engine->takeCalls();
    }

    void cleanupTestCase() {
        // The app goes first, while the server and the folders it uses still exist. The resolver
        // is static and would outlive this test, so it is cleared as well.
        app.reset();
        UpdateContentController::setTemporaryDirResolver({});
        stopServer();
    }

    void roadOnline() { walkFlashCardsAndAutoPlay("online"); }

    // From the lesson set, each picture quiz through the activity chooser, answered right once, and
    // one word spelled from the keyboard.
    void quizzesOnline() {
        // The duration is static and shared by the controllers. It is shortened so that four
        // quizzes do not each wait a full second, and put back at the end.
        BaseController::setMarkMs(100);
        CourseController *course = openLessonSet();
        QVERIFY(course);
        for (const QString &route :
             {RouteName::DictMatch, RouteName::DictSelSingle, RouteName::DictSelTf, RouteName::DictWrite}) {
            course->_handleTap(0, 1);
            QObject *chooser = nullptr;
            QTRY_VERIFY((chooser = openPopupWith("entries")));
            chooser->setProperty("result", route);
            QMetaObject::invokeMethod(chooser, "close");
            QTRY_COMPARE(nav->currentRoute(), route);
            // The checks common to the four quizzes go through the base class; the casts below
            // then pick the way of answering.
            auto *quiz = qobject_cast<DictBaseController *>(nav->currentController());
            QVERIFY(quiz);
            QTRY_VERIFY(!quiz->isLoading());
            QCOMPARE(quiz->contentName(), QStringLiteral("animals"));
            QVERIFY(quiz->hasData());
            if (auto *match = qobject_cast<DictMatchController *>(quiz)) {
                QCOMPARE(match->words().size(), 4);
                // A word's number serves as both the question and its answer, so each pair is
                // right. The four pairs together count as one right answer, which is why
                // rightCount() is expected to be 1 for this quiz too.
                for (int word : match->words()) {
                    QCoro::waitFor(match->SelectQuestion(word));
                    match->CheckAnswer(word);
                }
            } else if (auto *single = qobject_cast<DictSelSingleController *>(quiz)) {
                QCOMPARE(single->answerIndexes().size(), 4);
                single->CheckAnswer(single->currentIndex());
            } else if (auto *tf = qobject_cast<DictSelTfController *>(quiz)) {
                tf->CheckAnswer(tf->isTrue());
            } else if (auto *write = qobject_cast<DictWriteController *>(quiz)) {
                // Spelled with the keyboard, once the screen has the focus.
                QQuickWindow *window = app->window();
                // The focus may sit on the screen item itself or on something inside it. Until
                // then key presses would not reach the quiz.
                QTRY_VERIFY(window->activeFocusItem() &&
                            (window->activeFocusItem() == nav->currentItem() ||
                             nav->currentItem()->isAncestorOf(window->activeFocusItem())));
                const QString spelling = write->expected().join(QString()).toLower();
                QVERIFY(!spelling.isEmpty());
                // keyClick() takes a plain char, so the word has to consist of Latin-1 letters.
                for (QChar ch : spelling)
                    QTest::keyClick(window, ch.toLatin1());
                QCOMPARE(write->answerText().toLower(), spelling);
            }
            QTRY_COMPARE(quiz->rightCount(), 1);
            nav->back();
            QTRY_COMPARE(nav->currentRoute(), QStringLiteral("/module"));
        }
        nav->back();
        QCOMPARE(nav->currentRoute(), QStringLiteral("/home"));
        engine->takeCalls();
        BaseController::setMarkMs(1000);
    }

    // From the lesson set, the greetings: one phrase solved by picking, for each gap, the tile
    // that reads as its answer.
    void phrasesOnline() {
        BaseController::setMarkMs(100);
        CourseController *course = openLessonSet();
        QVERIFY(course);
        // This activity opens directly, without the chooser that the quizzes go through.
        course->_handleTap(3, 0);
        QTRY_COMPARE(nav->currentRoute(), RouteName::InlineSimple);
        auto *phrases = qobject_cast<InlineSimpleController *>(nav->currentController());
        QVERIFY(phrases);
        QTRY_VERIFY(!phrases->isLoading());
        QCOMPARE(phrases->contentName(), QStringLiteral("greetings"));
        QVERIFY(phrases->hasData());
        QVERIFY(!phrases->hasNothingToFill());
        // Kept so that the move to another phrase can be seen once this one is solved.
        const int shown = phrases->currentIndex();
        for (int i = 0; i < phrases->elements().size(); ++i) {
            const InlineElement &element = phrases->elements()[i];
            if (element.isSolved)
                continue;
            const auto &tiles = phrases->tiles();
            // Case is ignored because a tile and its gap may differ in it. If two tiles read the
            // same, the first is taken.
            const auto tile = std::find_if(tiles.cbegin(), tiles.cend(), [&element](const AnswerLetter &t) {
                return t.text.compare(element.value, Qt::CaseInsensitive) == 0;
            });
            QVERIFY2(tile != tiles.cend(), qPrintable(element.value));
            // The distance from the start is the tile's index: the third tile gives 2. The check
            // that follows settles gap i before the next one is looked at.
            phrases->PickEl(static_cast<int>(tile - tiles.cbegin()));
            phrases->checkElement(i);
        }
        QCOMPARE(phrases->rightCount(), 1);
        QTRY_VERIFY(phrases->currentIndex() != shown);
        nav->back();
        QTRY_COMPARE(nav->currentRoute(), QStringLiteral("/module"));
        nav->back();
        QCOMPARE(nav->currentRoute(), QStringLiteral("/home"));
        engine->takeCalls();
        BaseController::setMarkMs(1000);
    }

    // From the lesson set, the kitchen scene: its first point tapped where it is drawn, its word
    // spoken.
    void sceneOnline() {
        CourseController *course = openLessonSet();
        QVERIFY(course);
        engine->takeCalls();
        course->_handleTap(2, 2);
        QTRY_COMPARE(nav->currentRoute(), RouteName::ExploreSimple);
        auto *explore = qobject_cast<ExploreController *>(nav->currentController());
        QVERIFY(explore);
        QTRY_VERIFY(!explore->isLoading());
        QCOMPARE(explore->contentName(), QStringLiteral("kitchen"));
        QVERIFY(explore->hasPanels());
        QVERIFY(!explore->panelImage().isNull()); // the picture came from the server
        const ExplorePanel *panel = explore->currentPanel();
        QVERIFY(panel && panel->points && !panel->points->isEmpty());
        const ExplorePoint first = panel->points->first();
        // The middle of the point in panel coordinates, shifted by the panel's offset. A point at
        // x 100 with width 40 and an offset of 10 is tapped at 130. Dividing by 2.0 keeps the half
        // pixel of an odd size.
        const QPointF centre = QPointF(first.pointX + first.pointW / 2.0, first.pointY + first.pointH / 2.0) +
                               panel->offset;
        QVERIFY(explore->selectAt(centre));
        QTRY_VERIFY(engine->calls.contains("speak:" + first.name));
        nav->back();
        QTRY_COMPARE(nav->currentRoute(), QStringLiteral("/module"));
        nav->back();
        QCOMPARE(nav->currentRoute(), QStringLiteral("/home"));
        engine->takeCalls();
    }

    void downloadThenRoadOffline() {
        // Opening the screen is enough to start the download, and its return to /home is the sign
        // that it has finished. The files and the stored version are checked afterwards, since the
        // route alone does not show what was unpacked.
        nav->toNamed(QStringLiteral("/update-content"));
        QCOMPARE(nav->currentRoute(), QStringLiteral("/update-content"));
        QTRY_COMPARE_WITH_TIMEOUT(nav->currentRoute(), QStringLiteral("/home"), 60000);
        QVERIFY(QFile::exists(support() + "/dict/animals.json"));
        QVERIFY(QFile::exists(support() + "/module/hello_module.json"));
        QVERIFY(ConfigService::I()->Version() > 0);

        stopServer();
        // With the port closed, the walk below can only be fed from the support folder.
        QVERIFY(!accepting(port));
        walkFlashCardsAndAutoPlay("offline");
    }
};

// The application object has to exist before the test object, whose members already reach for the
// navigator, and it outlives them in turn.
int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    TestLessonRoad test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lesson_road.moc"
