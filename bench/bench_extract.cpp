// Unpacks a content archive into a folder with the application's extractor, the way a content
// update does (staging, checks, one sync, files moved into place), and prints how long it took.
// bench/extract_vs_unzip.py runs it beside unzip on the same archive.
//   bench_extract ARCHIVE TARGET_DIR
#include "data/providers/archive_extractor.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_extract ARCHIVE TARGET_DIR\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    const ArchiveExtractor::Result result =
        ArchiveExtractor::extract(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    const qint64 ms = timer.elapsed();
    if (!result.ok) {
        std::fprintf(stderr, "refused: %s\n", qPrintable(result.error));
        return 1;
    }
    std::printf("%lld files in %lld ms\n", static_cast<long long>(result.written.size()), static_cast<long long>(ms));
    return 0;
}
