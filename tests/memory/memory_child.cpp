// A process that uses the learning memory the way the application does, for the tests that
// need a second process: one killed while it records, one whose disk fills up, one that holds
// the memory open while another copy starts.
//
//   memory_child record <folder> [file size limit in bytes]
//       records answers one after another, printing "posted N" before each and "stored N" once
//       it is in the file; with a limit, stops at the first answer that cannot be written and
//       prints "notsaved N" (N answers stored).
//   memory_child hold <folder>
//       opens the memory, prints "ready", and keeps it open until killed.

#include "core/memory/learning_memory.h"

#include <QCoreApplication>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {
void say(const QString &line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString mode = args.at(1);
    LearningMemory memory(args.at(2));
    QObject::connect(&memory, &LearningMemory::problem, &app, [&](LearningMemory::Problem problem, const QString &) {
        if (problem != LearningMemory::Problem::NotSaved)
            say(QStringLiteral("problem %1").arg(int(problem)));
    });

    if (mode == QLatin1String("hold")) {
        QObject::connect(&memory, &LearningMemory::ready, &app, [] { say(QStringLiteral("ready")); });
        memory.start();
        return app.exec();
    }

    int posted = 0;
    int stored = 0;
    auto postNext = [&] {
        ++posted;
        say(QStringLiteral("posted %1").arg(posted));
        memory.recordAnswer(QStringLiteral("word %1").arg(posted % 50), Memory::Kind::Word,
                            Memory::Exercise::SingleChoice, posted % 3 != 0,
                            posted % 3 != 0 ? Fsrs::Rating::Good : Fsrs::Rating::Again, 1200);
    };
    QObject::connect(&memory, &LearningMemory::recorded, &app, [&](int count) {
        stored += count;
        say(QStringLiteral("stored %1").arg(stored));
        postNext();
    });
    QObject::connect(&memory, &LearningMemory::problem, &app, [&](LearningMemory::Problem problem, const QString &) {
        if (problem != LearningMemory::Problem::NotSaved)
            return;
        say(QStringLiteral("notsaved %1").arg(stored));
        app.quit();
    });
    QObject::connect(&memory, &LearningMemory::ready, &app, [&] {
        if (args.size() > 3) {
            // Writing past the limit fails with EFBIG instead of ending the process.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlim_t limit = args.at(3).toULongLong();
            const rlimit fileSize{limit, limit};
            setrlimit(RLIMIT_FSIZE, &fileSize);
        }
        postNext();
    });
    memory.start();
    return app.exec();
}
