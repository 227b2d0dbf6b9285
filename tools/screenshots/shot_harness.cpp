#include "shot_harness.h"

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
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR en|ru\n", argv[0]);
        std::exit(2);
    }
    Options options{QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])};
    QDir().mkpath(options.outDir);
    return options;
}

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
    waitUntil([] { return false; }, ms);
}

bool save(QQuickWindow *window, const Options &options, const QString &name) {
    const QString path = QDir(options.outDir).filePath(name + QLatin1Char('-') + options.language + ".png");
    const QImage image = window->grabWindow();
    const bool ok = !image.isNull() && image.save(path);
    QTextStream(stdout) << (ok ? "saved " : "FAILED ") << path << Qt::endl;
    return ok;
}

} // namespace Shots
