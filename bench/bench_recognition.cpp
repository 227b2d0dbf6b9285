// How far the pronunciation verdict can be trusted, on our words said by espeak-ng's voices. Each
// table of content/dicts is a lesson: the recogniser listens for its words while one of them is
// practised. Three kinds of take are measured:
//   in lesson      the practised word is said: named right (the higher the better);
//   out of lesson  a word of another table is said: taken for the practised word (the lower);
//   minimal pairs  a word one confusable sound away is said (bench/data/minimal_pairs.tsv, both
//                  ways round): taken for the practised word (the lower).
// Every take is judged the old way too (the lesson's words only, whatever lands nearest is named),
// and the verdict is shown at several mismatch limits and at several leads a neighbour needs over
// the practised word, the recogniser's own marked, so that both can be chosen from the tables.
// Then the time from the end of a recording to the verdict.
//   bench_recognition [content/dicts] [espeak voice…]      (voices: en-us en-gb by default)
#include "core/speech_input/audio_input.h"
#include "core/speech_input/speech_recogniser.h"
#include "word_tables.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
bool run(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(20000) && p.exitCode() == 0;
}

// The mismatch limits and neighbour leads shown; the last of each stands for none.
constexpr double Limits[] = {5, 10, 15, 20, 25, 30, 40, 50, 1e9};
constexpr double Leads[] = {0, 0.5, 1, 2, 3, 5, 8, 12, 1e9};

struct Take {
    bool named = false;      // the practised word was named
    double mismatch = 0.0;   // …with this mismatch
    double lead = 0.0;       // a neighbour fitted best, by this much
    bool namedBefore = false; // the lesson's words only and no limit named the practised word
    QString heard;

    // Whether the practised word would be named with this limit and lead.
    [[nodiscard]] bool namedWith(double limit, double neededLead) const {
        return (lead > 0 ? lead < neededLead : named) && mismatch <= limit;
    }
};

double share(const QList<Take> &takes, const std::function<bool(const Take &)> &counts) {
    if (takes.isEmpty())
        return 0.0;
    const auto n = std::count_if(takes.begin(), takes.end(), counts);
    return 100.0 * static_cast<double>(n) / static_cast<double>(takes.size());
}

class Bench {
public:
    Bench(QString voice, PocketsphinxRecogniser &recogniser) : m_voice(std::move(voice)), m_recogniser(recogniser) {}

    // The recording of `word` in this voice, made once.
    QByteArray said(const QString &word) {
        if (const auto found = m_said.constFind(word); found != m_said.constEnd())
            return *found;
        const QString wide = m_tmp.filePath(QStringLiteral("w.wav"));
        const QString narrow = m_tmp.filePath(QStringLiteral("n.wav"));
        QByteArray pcm;
        if (run("espeak-ng", {"-v", m_voice, "-w", wide, word}) &&
            run("sox", {"-R", wide, "-r", "16000", "-c", "1", "-b", "16", "-e", "signed-integer", narrow}))
            pcm = FileAudioInput::readSamples(narrow);
        m_said.insert(word, pcm);
        return pcm;
    }

    Take take(const QString &word, const QStringList &grammar, const QString &practised) {
        Take take;
        const QByteArray pcm = said(word);
        auto now = m_recogniser.recognise(pcm, grammar, practised);
        const Recognition result = QCoro::waitFor(std::move(now));
        m_times << result.decodeMs;
        take.named = result.outcome != Recognition::Outcome::Failed && result.words == practised;
        take.heard = result.outcome == Recognition::Outcome::NotSure ? QStringLiteral("?") + result.words : result.words;
        take.mismatch = result.mismatch;
        take.lead = result.neighbourLead;
        auto before = m_recogniser.recognise(pcm, grammar, QString());
        take.namedBefore = QCoro::waitFor(std::move(before)).words == practised;
        return take;
    }

    QList<double> &times() { return m_times; }

private:
    QString m_voice;
    PocketsphinxRecogniser &m_recogniser;
    QTemporaryDir m_tmp;
    QHash<QString, QByteArray> m_said;
    QList<double> m_times;
};

// One table: a column per value of one setting, the other at the recogniser's own.
void printTable(const char *setting, const double (&values)[9], double own, bool isLimit,
                const QList<QPair<const char *, QList<Take>>> &rows) {
    std::printf("%-15s %5s  %7s", setting, "n", "old");
    for (const double value : values) {
        if (value > 100)
            std::printf(" %7s", "none");
        else
            std::printf(" %6.1f%c", value, value == own ? '*' : ' ');
    }
    std::printf("\n");
    for (const auto &[what, takes] : rows) {
        std::printf("%-15s %5lld  %6.2f%%", what, static_cast<long long>(takes.size()),
                    share(takes, [](const Take &t) { return t.namedBefore; }));
        for (const double value : values) {
            std::printf(" %6.2f%%", share(takes, [&](const Take &t) {
                return isLimit ? t.namedWith(value, PocketsphinxRecogniser::NeighbourLead)
                               : t.namedWith(PocketsphinxRecogniser::MismatchLimit, value);
            }));
        }
        // The first row counts the practised word said; the others, other words said.
        std::printf("   (%s)\n", what == rows.front().first ? "named right" : "taken for the practised word");
    }
}
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString dictsDir = args.value(1, QStringLiteral(WORDLANE_SOURCE_DIR "/content/dicts"));
    QStringList voices = args.mid(2);
    if (voices.isEmpty())
        voices = {QStringLiteral("en-us"), QStringLiteral("en-gb")};
    PocketsphinxRecogniser recogniser;
    if (!recogniser.isAvailable()) {
        std::fprintf(stderr, "no speech model found\n");
        return 1;
    }

    // The lessons: each table's words that the model spells.
    QList<QPair<QString, QStringList>> lessons;
    const QStringList tables = QDir(dictsDir).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    for (const QString &table : tables) {
        auto preparing = recogniser.prepare(englishWordsOf(QDir(dictsDir).filePath(table)));
        lessons.append({table.chopped(4), QCoro::waitFor(std::move(preparing))});
    }
    // The minimal pairs, both ways round; a practised word that is in none of our tables is
    // practised beside the colours, which hold neither word of any pair.
    QList<QPair<QString, QString>> pairs;
    QFile pairsFile(QStringLiteral(WORDLANE_SOURCE_DIR "/bench/data/minimal_pairs.tsv"));
    if (!pairsFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "bench/data/minimal_pairs.tsv cannot be read\n");
        return 1;
    }
    while (!pairsFile.atEnd()) {
        const QString line = QString::fromUtf8(pairsFile.readLine()).trimmed();
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (line.startsWith(QLatin1Char('#')) || fields.size() < 2)
            continue;
        pairs.append({fields[0], fields[1]});
        pairs.append({fields[1], fields[0]});
    }
    auto lessonOf = [&](const QString &word) {
        for (const auto &lesson : std::as_const(lessons)) {
            if (lesson.second.contains(word))
                return lesson.second;
        }
        for (const auto &lesson : std::as_const(lessons)) {
            if (lesson.first == QStringLiteral("colours"))
                return lesson.second + QStringList{word};
        }
        return QStringList{word};
    };
    QStringList everyWord;
    for (const auto &lesson : std::as_const(lessons))
        everyWord += lesson.second;

    std::printf("Share of takes at each mismatch limit and each lead a neighbour needs, the other setting at "
                "the recogniser's own (marked *); \"old\" is the lesson's words only, no limit.\n");
    for (const QString &voice : std::as_const(voices)) {
        Bench bench(voice, recogniser);
        QList<Take> inLesson, outOfLesson, minimalPairs;
        QStringList inMisses;
        int drawn = 0;
        for (const auto &[name, grammar] : std::as_const(lessons)) {
            for (const QString &word : grammar) {
                const Take right = bench.take(word, grammar, word);
                inLesson << right;
                if (!right.namedWith(PocketsphinxRecogniser::MismatchLimit, PocketsphinxRecogniser::NeighbourLead))
                    inMisses << word + QStringLiteral("→") + right.heard;
                // A word of another table, drawn in a fixed order through all of them.
                QString other;
                do {
                    other = everyWord.at((drawn++ * 7919) % everyWord.size());
                } while (grammar.contains(other));
                outOfLesson << bench.take(other, grammar, word);
            }
        }
        QStringList pairMisses;
        for (const auto &[practised, spoken] : std::as_const(pairs)) {
            const QStringList grammar = lessonOf(practised);
            auto preparing = recogniser.prepare(grammar);
            const Take take = bench.take(spoken, QCoro::waitFor(std::move(preparing)), practised);
            minimalPairs << take;
            if (take.namedWith(PocketsphinxRecogniser::MismatchLimit, PocketsphinxRecogniser::NeighbourLead))
                pairMisses << spoken + QStringLiteral("→") + practised;
        }
        const QList<QPair<const char *, QList<Take>>> rows = {
            {"in lesson", inLesson}, {"out of lesson", outOfLesson}, {"minimal pairs", minimalPairs}};
        std::printf("\nvoice %s\n", qPrintable(voice));
        printTable("mismatch limit", Limits, PocketsphinxRecogniser::MismatchLimit, true, rows);
        printTable("neighbour lead", Leads, PocketsphinxRecogniser::NeighbourLead, false, rows);
        std::printf("not named right in lesson: %s\n", qPrintable(inMisses.join(QStringLiteral(", "))));
        std::printf("minimal pairs taken for the practised word (said→practised): %s\n",
                    qPrintable(pairMisses.join(QStringLiteral(", "))));
        QList<double> &times = bench.times();
        std::sort(times.begin(), times.end());
        if (!times.isEmpty())
            std::printf("end of recording to verdict: median %.1f ms, 95th percentile %.1f ms, longest %.1f ms "
                        "(%lld recordings)\n",
                        times.at(times.size() / 2), times.at(times.size() * 95 / 100), times.constLast(),
                        static_cast<long long>(times.size()));
        std::fflush(stdout);
    }
    return 0;
}
