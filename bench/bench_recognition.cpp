// How well the recogniser names our words: every word of every table in content/dicts, said by
// espeak-ng's US English voice, goes through the file source and the recogniser, which listens
// for the words of that table. Prints, per table, how many words the model's dictionary spells
// and how many were named right, then the time from the end of a recording to its verdict.
//   bench_recognition [content/dicts] [espeak voice]
#include "audio_input.h"
#include "speech_recogniser.h"
#include "word_tables.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {
bool run(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(20000) && p.exitCode() == 0;
}
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString dictsDir = args.value(1, QStringLiteral(WORDLANE_SOURCE_DIR "/content/dicts"));
    const QString voice = args.value(2, QStringLiteral("en-us"));
    PocketsphinxRecogniser recogniser;
    if (!recogniser.isAvailable()) {
        std::fprintf(stderr, "no speech model found\n");
        return 1;
    }
    QTemporaryDir tmp;
    QList<double> times;
    int allWords = 0, allKnown = 0, allRight = 0;
    std::printf("%-18s %6s %8s %7s %6s\n", "table", "words", "spelled", "right", "share");
    const QStringList tables = QDir(dictsDir).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    for (const QString &table : tables) {
        const QStringList words = englishWordsOf(QDir(dictsDir).filePath(table));
        auto preparing = recogniser.prepare(words);
        const QStringList grammar = QCoro::waitFor(std::move(preparing));
        int right = 0;
        QStringList misses;
        for (const QString &word : words) {
            const QString spoken = SpeechRecogniser::spokenForm(word);
            if (!grammar.contains(spoken))
                continue;
            const QString wide = tmp.filePath(QStringLiteral("w.wav"));
            const QString narrow = tmp.filePath(QStringLiteral("n.wav"));
            if (!run("espeak-ng", {"-v", voice, "-w", wide, word}) ||
                !run("sox", {"-R", wide, "-r", "16000", "-c", "1", "-b", "16", "-e", "signed-integer", narrow}))
                continue;
            auto recognising = recogniser.recognise(FileAudioInput::readSamples(narrow), grammar);
            const Recognition result = QCoro::waitFor(std::move(recognising));
            times << result.decodeMs;
            if (result.words == spoken)
                ++right;
            else
                misses << spoken + QStringLiteral("→") + (result.words.isEmpty() ? QStringLiteral("∅") : result.words);
        }
        const int known = static_cast<int>(grammar.size());
        std::printf("%-18s %6lld %8d %7d %5.0f%%  %s\n", qPrintable(table.chopped(4)),
                    static_cast<long long>(words.size()), known, right, known ? 100.0 * right / known : 0.0,
                    qPrintable(misses.join(QStringLiteral(", "))));
        std::fflush(stdout);
        allWords += static_cast<int>(words.size());
        allKnown += known;
        allRight += right;
    }
    std::sort(times.begin(), times.end());
    std::printf("%-18s %6d %8d %7d %5.0f%%\n", "all", allWords, allKnown, allRight,
                allKnown ? 100.0 * allRight / allKnown : 0.0);
    if (!times.isEmpty())
        std::printf("end of recording to verdict: median %.1f ms, 95th percentile %.1f ms, longest %.1f ms (%lld "
                    "recordings)\n",
                    times.at(times.size() / 2), times.at(times.size() * 95 / 100), times.constLast(),
                    static_cast<long long>(times.size()));
    return 0;
}
