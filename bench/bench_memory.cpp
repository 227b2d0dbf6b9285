// The learning memory at the size of a learner who has used Wordlane for years: 10,000 words
// with 100 answers each (a million rows). What home and review ask of it, what an answer costs
// the interface thread, what it costs to have it written, how long the memory takes to open, and
// the size of its file.
//
//   bench_memory [--keep FILE]   (the generated file is kept at FILE, and reused when there)
#include "core/memory/learning_memory.h"
#include "core/memory/memory_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int Words = 10'000;
constexpr int AnswersPerWord = 100;
constexpr qint64 DayMs = 86'400'000;
// A year of answers ending on this day.
const qint64 Now = QDateTime(QDate(2026, 12, 1), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();

QString g_folder;

void makeMemory(const QString &path) {
    MemoryDatabase database(path);
    database.open(Now);
    QList<Memory::Event> batch;
    // Answers in time order, each word's spread over the year, right four times in five.
    for (int round = 0; round < AnswersPerWord; ++round) {
        for (int w = 0; w < Words; ++w) {
            Memory::Event event;
            event.key = QStringLiteral("word %1").arg(w);
            event.exercise = Memory::Exercise::SingleChoice;
            const bool right = (w * 7 + round * 13) % 5 != 0;
            event.outcome = right ? Memory::Outcome::Right : Memory::Outcome::Wrong;
            event.grade = right ? Fsrs::Rating::Good : Fsrs::Rating::Again;
            event.tookMs = 1500;
            event.atMs = Now - 365 * DayMs + (round * 365 * DayMs) / AnswersPerWord + w * 1000;
            batch.append(event);
        }
        if (!database.record(batch))
            qFatal("could not write the memory: %s", qPrintable(database.error()));
        batch.clear();
    }
}

// The memory as the application has it after start-up.
LearningMemory &memory() {
    static LearningMemory *opened = [] {
        auto *m = new LearningMemory(g_folder);
        QSignalSpy ready(m, &LearningMemory::ready);
        m->start();
        ready.wait(600'000);
        return m;
    }();
    return *opened;
}

void BM_OpenAndLoad(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        const QString copy = g_folder + QStringLiteral("/../open-copy");
        QDir().mkpath(copy);
        LearningMemory m(copy);
        QFile::remove(m.filePath());
        QFile::copy(g_folder + QStringLiteral("/memory.sqlite"), m.filePath());
        state.ResumeTiming();
        QSignalSpy ready(&m, &LearningMemory::ready);
        m.start();
        ready.wait(600'000);
        benchmark::DoNotOptimize(m.wordCount());
    }
}

void BM_DueCountForHome(benchmark::State &state) {
    LearningMemory &m = memory();
    int due = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(due = m.dueCount(Now));
    state.counters["due words"] = due;
}

void BM_NextReviewWord(benchmark::State &state) {
    LearningMemory &m = memory();
    for (auto _ : state) {
        const QStringList due = m.dueWords(Now);
        benchmark::DoNotOptimize(due.isEmpty() ? QString() : due.first());
    }
}

// The progress screen's days: answers per local day for 30 days and the run of days, on the
// memory's thread.
void BM_ProgressDays(benchmark::State &state) {
    MemoryDatabase database(g_folder + QStringLiteral("/memory.sqlite"));
    database.open(Now);
    for (auto _ : state)
        benchmark::DoNotOptimize(database.activity(Now, 30).streak);
}

// What recording an answer costs the interface thread: the call returns once it is posted.
void BM_RecordAnswerOnInterfaceThread(benchmark::State &state) {
    LearningMemory &m = memory();
    int n = 0;
    int stored = 0;
    const auto counting = QObject::connect(&m, &LearningMemory::recorded, [&stored](int count) { stored += count; });
    for (auto _ : state)
        m.recordAnswer(QStringLiteral("word %1").arg(++n % Words), Memory::Kind::Word, Memory::Exercise::TrueFalse,
                       true, Fsrs::Rating::Good, 900);
    // Every answer is written before the next measurement.
    QElapsedTimer writing;
    writing.start();
    while (stored < n && writing.elapsed() < 600'000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    QObject::disconnect(counting);
    state.counters["stored per s"] = n * 1000.0 / std::max<qint64>(1, writing.elapsed());
}

// From the answer to its being safely in the file, on the memory's thread.
void BM_RecordAnswerUntilStored(benchmark::State &state) {
    LearningMemory &m = memory();
    QSignalSpy recorded(&m, &LearningMemory::recorded);
    int n = 0;
    for (auto _ : state) {
        recorded.clear();
        m.recordAnswer(QStringLiteral("word %1").arg(++n % Words), Memory::Kind::Word, Memory::Exercise::TrueFalse,
                       n % 4 != 0, n % 4 != 0 ? Fsrs::Rating::Good : Fsrs::Rating::Again, 900);
        recorded.wait(10'000);
    }
    state.counters["file MiB"] = QFileInfo(m.filePath()).size() / 1048576.0;
}

} // namespace

BENCHMARK(BM_OpenAndLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DueCountForHome)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextReviewWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgressDays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordAnswerOnInterfaceThread)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_RecordAnswerUntilStored)->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    LearningMemory::setClock([] { return Now; });
    QString keep;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--keep") == 0)
            keep = QString::fromLocal8Bit(argv[i + 1]);
    }
    QTemporaryDir temporary;
    const QString folder = temporary.filePath(QStringLiteral("memory"));
    QDir().mkpath(folder);
    g_folder = folder;
    const QString file = folder + QStringLiteral("/memory.sqlite");
    if (!keep.isEmpty() && QFileInfo::exists(keep)) {
        QFile::copy(keep, file);
    } else {
        QElapsedTimer clock;
        clock.start();
        makeMemory(file);
        std::printf("generated %d words x %d answers in %.1f s: %.1f MiB\n", Words, AnswersPerWord,
                    clock.elapsed() / 1000.0, QFileInfo(file).size() / 1048576.0);
        if (!keep.isEmpty())
            QFile::copy(file, keep);
    }
    std::fflush(stdout);
    // Only the benchmark's own options reach it.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--keep") == 0) {
            ++i;
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
