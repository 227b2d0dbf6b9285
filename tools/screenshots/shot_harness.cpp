/*
 * Turns the command line into a configured application fixture, and a window into a PNG file.
 * Parsing comes first, because the language chosen there sets both the fixture's locale and the
 * ending of each file name. All waiting goes through one polling loop on the calling thread, which
 * keeps handling events so that loading and animations can proceed.
 */
#include "shot_harness.h"

#include "build_config.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QQuickWindow>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace Shots {

Options parse(int argc, char **argv) {
    // argv[0] is the program itself, so two arguments make argc 3.
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR en|ru\n", argv[0]);
        std::exit(2);
    }
    Options options{QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])};
    QDir().mkpath(options.outDir);
    return options;
}

std::unique_ptr<AppFixture> fixture(const Options &options, ServicesFixture::Services services, bool memory) {
    ServicesFixture::Options setup;
    setup.services = services;
    setup.memory = memory;
    setup.langUi =
        options.language == QLatin1String("ru") ? QStringLiteral("ru_RU") : QStringLiteral("en_US");
    setup.voices = {
        FakeSpeechEngine::voice(QStringLiteral("English (America)"), QStringLiteral("en-US")),
        FakeSpeechEngine::voice(QStringLiteral("English (Great Britain)"), QStringLiteral("en-GB")),
        FakeSpeechEngine::voice(QStringLiteral("English (Scotland)"), QStringLiteral("en-GB-scotland")),
        FakeSpeechEngine::voice(QStringLiteral("Russian"), QStringLiteral("ru-RU")),
    };
    setup.contentDir = QStringLiteral(WORDLANE_BINARY_DIR "/content/server");
    setup.serverUrl = QString::fromUtf8(BuildConfig::ContentBaseUrl);
    return std::make_unique<AppFixture>(setup);
}

std::unique_ptr<AppFixture> fixtureWithMemory(const Options &options) {
    auto env = fixture(options, ServicesFixture::Services::Registered, true);
    env->config->setIsFirstRun(false);
    env->config->setVersion(1 << 30);
    return env;
}

// The condition is tested before the deadline, so one that already holds succeeds even with a
// timeout of 0. It is called again on every turn and should be cheap and free of side effects.
bool waitUntil(const std::function<bool()> &ready, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!ready()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return true;
}

void settle(int ms) {
    // The condition never holds, so the loop runs for the full time and its false result means
    // nothing here.
    waitUntil([] { return false; }, ms);
}

bool save(QQuickWindow *window, const Options &options, const QString &name) {
    const QString path = QDir(options.outDir).filePath(name + QLatin1Char('-') + options.language + ".png");
    const QImage image = window->grabWindow();
    // A failed grab gives a null image, and then no file is written. The name "home" in Russian
    // ends up as home-ru.png.
    const bool ok = !image.isNull() && image.save(path);
    QTextStream(stdout) << (ok ? "saved " : "FAILED ") << path << Qt::endl;
    return ok;
}

} // namespace Shots
