// Random taps, drags and keys on every screen of the route table, with our own lesson content on
// disk and a loopback server that offers a content update. Nothing may crash, no sanitizer may
// speak (this test runs in the sanitizer build too), and QML may not warn: a warning there is an
// undefined value read or a binding that went wrong. A screen added to the table is covered
// without a change here.
//
// The run is seeded; the seed is printed first and WORDLANE_MONKEY_SEED repeats it.
// WORDLANE_MONKEY_EVENTS sets the number of events per screen.
#include "app_fixture.h"
#include "core/navigation/route_names.h"
#include "core/registry/service_registry.h"
#include "core/speech_input/audio_input.h"
#include "modules/activities/dict_auto/dict_auto_controller.h"
#include "private_sound_server.h"
#include "test_shard.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QRandomGenerator>
#include <QTest>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's allocator (g++ ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {
// Bytes the program holds on the heap now (without the sanitizer's quarantine of freed blocks).
qint64 heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

QString mib(qint64 bytes) {
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MiB");
}

quint32 runSeed() {
    static const quint32 seed = [] {
        bool ok = false;
        const quint32 given = qEnvironmentVariable("WORDLANE_MONKEY_SEED").toUInt(&ok);
        return ok ? given : QRandomGenerator::system()->generate();
    }();
    return seed;
}

int eventsPerScreen() {
    bool ok = false;
    const int given = qEnvironmentVariableIntValue("WORDLANE_MONKEY_EVENTS", &ok);
    return ok && given > 0 ? given : 2000;
}

// Warnings from QML (a file and line of ours, or Qt Quick complaining about a value) collected
// while the monkey plays; any one of them fails the screen.
struct QmlWarnings {
    static inline QMutex lock;
    static inline QStringList seen;
    static inline QtMessageHandler previous = nullptr;

    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text) {
        const bool fromQml = QString::fromUtf8(context.file ? context.file : "").endsWith(QLatin1String(".qml")) ||
                             text.contains(QLatin1String(".qml:")) || text.contains(QLatin1String("undefined")) ||
                             text.contains(QLatin1String("TypeError")) || text.contains(QLatin1String("ReferenceError"));
        if (type >= QtWarningMsg && fromQml) {
            QMutexLocker hold(&lock);
            seen << text;
        }
        if (previous)
            previous(type, context, text);
    }
};

// Copies the built content layout (without the archive) into `to`, as a finished download
// leaves it.
bool copyContent(const QString &from, const QString &to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = QDir(from).relativeFilePath(source);
        if (relative == QLatin1String("all.zip"))
            continue;
        const QString target = to + QLatin1Char('/') + relative;
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString BuiltContent = QStringLiteral(WORDLANE_BINARY_DIR "/content/server");

// The argument each route opens with, from our own content; routes not named here open without.
QVariant argumentFor(const QString &route) {
    if (route == RouteName::Module)
        return QStringList{QStringLiteral("hello_module"), QStringLiteral("Hello")};
    if (route.startsWith(QLatin1String("/dict-")))
        return QStringLiteral("animals");
    return {};
}

// Links open nowhere while the monkey plays.
class LinkSink : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl &url) { opened << url; }

public:
    QList<QUrl> opened;
};

struct Tally {
    int taps = 0;
    int drags = 0;
    int keys = 0;
    int reopened = 0;
};

const QList<QKeyCombination> Keys = {
    Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape, Qt::Key_Left,
    Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown,
    Qt::Key_A, Qt::Key_S, Qt::Key_T, Qt::Key_E, Qt::Key_1, Qt::Key_Backspace,
    QKeyCombination(Qt::AltModifier, Qt::Key_Left),
};

void playOnce(QQuickWindow *window, QRandomGenerator &random, Tally &tally) {
    const auto somewhere = [&] {
        return QPoint(random.bounded(qMax(1, window->width())), random.bounded(qMax(1, window->height())));
    };
    const int kind = random.bounded(100);
    if (kind < 45) {
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, somewhere());
        ++tally.taps;
    } else if (kind < 60) {
        const QPoint from = somewhere();
        const QPoint to = somewhere();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
        const int steps = 1 + random.bounded(6);
        for (int step = 1; step <= steps; ++step)
            QTest::mouseMove(window, from + (to - from) * step / steps, 8);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
        ++tally.drags;
    } else {
        const QKeyCombination key = Keys.at(random.bounded(int(Keys.size())));
        QTest::keyClick(window, key.key(), key.keyboardModifiers());
        ++tally.keys;
    }
    // Now and then the monkey lets animations, reads and speech run on.
    if (random.bounded(10) == 0)
        QTest::qWait(random.bounded(40));
}
} // namespace

class TestMonkey : public QObject {
    Q_OBJECT

    // The application on our own content, with an update waiting on the loopback server.
    static bool prepare(AppFixture &env) {
        if (!env.isValid() || !copyContent(BuiltContent, env.contentDir()))
            return false;
        QJsonObject index = QJsonDocument::fromJson(readAll(BuiltContent + "/info/info.json")).object();
        index["Version"] = index["Version"].toInt() + 1;
        index["DownloadLinks"] = QJsonArray{env.server.url("/all.zip")};
        env.server.respond("/info/info.json", 200, QJsonDocument(index).toJson());
        const QByteArray archive = readAll(BuiltContent + "/all.zip");
        env.server.respond("/all.zip", 200, archive, "application/zip");
        return !archive.isEmpty();
    }

private slots:
    void initTestCase() {
        qInfo("monkey: seed %u (WORDLANE_MONKEY_SEED=%u repeats this run), %d events per screen", runSeed(),
              runSeed(), eventsPerScreen());
        QmlWarnings::previous = qInstallMessageHandler(&QmlWarnings::handler);
        QDesktopServices::setUrlHandler("http", &m_links, "open");
        QDesktopServices::setUrlHandler("https", &m_links, "open");
        QDesktopServices::setUrlHandler("mailto", &m_links, "open");
        // Auto-play runs its pauses a hundred times faster, so the monkey meets more of its turns.
        DictAutoController::setTimeScale(0.01);
    }
    void cleanupTestCase() {
        qInstallMessageHandler(QmlWarnings::previous);
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("mailto");
        DictAutoController::setTimeScale(1.0);
    }

    // The pronunciation screen over the real microphone (a private sound server's capture device):
    // takes pressed once, held for any time, stopped at once, cut off by leaving the screen, the
    // recording played back and the next word drawn, at a learner's pace and faster. Nothing may
    // end the program.
    // It runs first, before anything in this process has looked for a sound server.
    void practiceOverTheRealMicrophone() {
        PrivateSoundServer sound;
        const QString why = sound.start(true);
        if (!why.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no capture here: ") + why));
        const quint32 seed = runSeed() ^ qHash(QStringLiteral("real microphone"));
        QRandomGenerator random(seed);
        {
            QMutexLocker hold(&QmlWarnings::lock);
            QmlWarnings::seen.clear();
        }
        AppFixture env;
        QVERIFY(prepare(env));
        auto *microphone = ServiceRegistry::global().put<AudioInput>(std::make_unique<MicrophoneInput>());
        int blocks = 0;
        connect(microphone, &AudioInput::samples, this, [&blocks] { ++blocks; });
        QVERIFY(env.start(RouteName::NotFound));
        QQuickWindow *window = env.window();
        window->resize(QSize(720, 720));
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        int takes = 0, left = 0;
        const int events = std::max(100, eventsPerScreen() / 8);
        for (int event = 0; event < events; ++event) {
            if (env.nav->depth() <= 1) {
                env.nav->toNamed(RouteName::DictVoice, QStringLiteral("animals"));
                QTest::qWait(20);
            }
            const int kind = random.bounded(100);
            if (kind < 40) {
                // R held for up to 0.6 s, or tapped (a press-once take that ends on silence).
                QTest::keyPress(window, Qt::Key_R);
                QTest::qWait(random.bounded(600));
                QTest::keyRelease(window, Qt::Key_R);
                ++takes;
            } else if (kind < 55) {
                QTest::keyClick(window, Qt::Key_R);
                QTest::keyClick(window, Qt::Key_R); // pressed again at once: stopped
                ++takes;
            } else if (kind < 65) {
                QTest::keyPress(window, Qt::Key_R);
                QTest::qWait(random.bounded(200));
                QTest::keyClick(window, Qt::Key_Escape); // leaves the screen mid-take
                QTest::keyRelease(window, Qt::Key_R);
                ++left;
            } else {
                const Qt::Key keys[] = {Qt::Key_P, Qt::Key_N, Qt::Key_Return, Qt::Key_Space, Qt::Key_T, Qt::Key_Tab};
                QTest::keyClick(window, keys[random.bounded(int(std::size(keys)))]);
            }
            if (random.bounded(4) == 0)
                QTest::qWait(random.bounded(300));
            QVERIFY2(env.window() == window, "the window went away");
        }
        env.nav->closePopups();
        QTest::qWait(100);
        qInfo("monkey: the real microphone, seed %u: %d events, %d takes, left mid-take %d times, %d blocks "
              "recorded", seed, events, takes, left, blocks);
        QVERIFY2(blocks > 0, "the practice screen never recorded from the microphone");
        QMutexLocker hold(&QmlWarnings::lock);
        QVERIFY2(QmlWarnings::seen.isEmpty(), qPrintable(QmlWarnings::seen.join(QLatin1Char('\n'))));
    }

    void everyScreen_data() {
        QTest::addColumn<QString>("route");
        AppFixture probe;
        probe.start(RouteName::NotFound);
        int row = 0;
        for (const Route &route : probe.nav->routes()) {
            if (TestShard::keepsRow(row++))
                QTest::newRow(qPrintable(route.name)) << route.name;
        }
    }
    void everyScreen() {
        QFETCH(QString, route);
        // Each screen has a seed of its own, so one screen's run is repeated alone.
        const quint32 seed = runSeed() ^ qHash(route);
        QRandomGenerator random(seed);
        {
            QMutexLocker hold(&QmlWarnings::lock);
            QmlWarnings::seen.clear();
        }
        const qint64 heapBefore = heapInUse();
        Tally tally;
        {
            AppFixture env;
            QVERIFY(prepare(env));
            QVERIFY(env.start(RouteName::NotFound));
            QQuickWindow *window = env.window();
            window->resize(QSize(720, 720));
            window->requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(window));

            for (int event = 0, events = eventsPerScreen(); event < events; ++event) {
                // Back at the bottom screen the monkey is put on its screen again.
                if (env.nav->depth() <= 1) {
                    env.nav->toNamed(route, argumentFor(route));
                    ++tally.reopened;
                    QTest::qWait(20);
                }
                playOnce(window, random, tally);
                QVERIFY2(env.window() == window, "the window went away");
            }
            env.nav->closePopups();
            QTest::qWait(50);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const qint64 heapAfter = heapInUse();
        qInfo("monkey: %s seed %u: %d taps, %d drags, %d keys, put back on the screen %d times; heap %s "
              "before, %s after",
              qPrintable(route), seed, tally.taps, tally.drags, tally.keys, tally.reopened,
              qPrintable(mib(heapBefore)), qPrintable(mib(heapAfter)));
        QMutexLocker hold(&QmlWarnings::lock);
        QVERIFY2(QmlWarnings::seen.isEmpty(), qPrintable(QmlWarnings::seen.join(QLatin1Char('\n'))));
    }

    // An hour of auto-play (its pauses shortened, their nominal lengths added up) on a real
    // dictionary: the heap in use at the end is where it was after the first minutes.
    void anHourOfAutoPlayKeepsMemoryFlat() {
        AppFixture env;
        QVERIFY(prepare(env));
        env.config->setIsAutoRemeber(true);
        DictAutoController::setTimeScale(0.0005);
        QVERIFY(env.start(RouteName::NotFound));
        env.nav->toNamed(RouteName::DictAuto, QStringLiteral("animals"));
        auto *controller = qobject_cast<DictAutoController *>(env.nav->currentController());
        QVERIFY(controller);
        qint64 nominalMs = 0;
        int spoken = 0;
        FakeSpeechEngine *engine = env.engine;
        connect(controller, &DictAutoController::waited, this, [&nominalMs, engine](int ms) {
            nominalMs += ms;
            // The fake engine's record of calls is the test's own and must not count as growth.
            engine->calls.clear();
        });
        connect(engine, &FakeSpeechEngine::spoken, this, [&spoken] { ++spoken; });

        using namespace std::chrono_literals;
        const auto untilNominal = [&](std::chrono::minutes minutes) {
            return QTest::qWaitFor([&] { return nominalMs >= std::chrono::milliseconds(minutes).count(); }, 600000);
        };
        QVERIFY(untilNominal(5min));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const qint64 early = heapInUse();
        QVERIFY(untilNominal(60min));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const qint64 late = heapInUse();
        DictAutoController::setTimeScale(0.01);
        qInfo("monkey: an hour of auto-play: %lld utterances; heap %s after 5 minutes, %s after 60",
              qlonglong(spoken), qPrintable(mib(early)),
              qPrintable(mib(late)));
        // Caches settle in the first minutes; past them, an hour adds no more than noise.
        QVERIFY2(late - early < 4 * 1024 * 1024, qPrintable(mib(late - early) + " more"));
    }

private:
    LinkSink m_links;
};

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
