#pragma once

// Shared by the fuzz targets: failing a check, and keeping Qt's log out of the fuzzer's output.

#include <QByteArrayList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

// Stops the run like a crash when an oracle does not hold, so libFuzzer keeps the input.
#define FUZZ_CHECK(condition, ...)                                                                           \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "\n==FUZZ CHECK FAILED== %s (%s:%d)\n  ", #condition, __FILE__, __LINE__);  \
            std::fprintf(stderr, __VA_ARGS__);                                                               \
            std::fprintf(stderr, "\n");                                                                      \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

namespace FuzzSupport {

// The extractor logs every skipped entry; thousands of runs a second would drown the fuzzer's own
// report. Fatal messages still abort. WORDLANE_FUZZ_QT_LOG=1 keeps the log, to look at one input.
inline void silenceQtLog() {
    if (qEnvironmentVariableIntValue("WORDLANE_FUZZ_QT_LOG") != 0)
        return;
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "qFatal: %s\n", qPrintable(message));
            std::abort();
        }
    });
}

// A defect already reported and not fixed yet, named in WORDLANE_FUZZ_KNOWN (a comma-separated
// list; scripts/fuzz --known): the check that finds it is narrowed so that a long run can look
// for other faults. Without the variable every check is as strict as written.
inline bool isKnown(const char *name) {
    static const QByteArrayList known = qgetenv("WORDLANE_FUZZ_KNOWN").split(',');
    return known.contains(QByteArray(name));
}

} // namespace FuzzSupport
