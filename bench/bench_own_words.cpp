// Filling in a learner's own words offline: 1,000 words pasted at once, each given its
// transcription (espeak-ng), its Russian translations (FreeDict) and its pictures on offer (the
// emoji's Unicode names), as the list editor does on its worker thread; the first fill also reads
// the dictionary and the emoji names. Then the pictures of those words drawn for saving.
//
//   bench_own_words [google benchmark options]
#include "core/own_words/emoji_picture.h"
#include "core/own_words/word_filler.h"
#include "core/own_words/word_list_input.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QSet>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// The first 1,000 English words and phrases of our lesson tables, one a line, as a teacher's list
// would be pasted.
QString pastedWords() {
    QStringList words;
    const QDir dir(QStringLiteral(WORDLANE_SOURCE_DIR "/content/dicts"));
    for (const QString &name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QString english = QString::fromUtf8(line.split('\t').value(0)).trimmed();
            if (english.isEmpty() || english.startsWith(QLatin1Char('#')) || english == QLatin1String("english"))
                continue;
            if (!words.contains(english))
                words << english;
            if (words.size() == 1000)
                return words.join(QLatin1Char('\n'));
        }
    }
    return words.join(QLatin1Char('\n'));
}

QList<OwnWord> fillAll(const QList<WordListInput::Entry> &entries) {
    QList<OwnWord> out;
    out.reserve(entries.size());
    for (const WordListInput::Entry &entry : entries)
        out << WordFiller::fill(entry.english, entry.russian);
    return out;
}

const QString &pasted() {
    static const QString text = pastedWords();
    return text;
}

// The whole fill of the pasted list: read the box, then fill every word in.
void BM_Fill1000Pasted(benchmark::State &state) {
    int filled = 0;
    for (auto _ : state) {
        const WordListInput::Result input = WordListInput::parsePasted(pasted());
        const QList<OwnWord> words = fillAll(input.entries);
        filled = int(words.size());
        benchmark::DoNotOptimize(words.data());
    }
    state.counters["words"] = filled;
}
BENCHMARK(BM_Fill1000Pasted)->Unit(benchmark::kMillisecond);

// Each part alone, over the same words.
void BM_TranscriptionsOnly(benchmark::State &state) {
    const WordListInput::Result input = WordListInput::parsePasted(pasted());
    for (auto _ : state) {
        for (const WordListInput::Entry &entry : input.entries)
            benchmark::DoNotOptimize(WordFiller::fill(entry.english).transcription.size());
    }
}
BENCHMARK(BM_TranscriptionsOnly)->Unit(benchmark::kMillisecond);

// Drawing the chosen picture of every word that has one, once per emoji, as saving does.
void BM_DrawChosenPictures(benchmark::State &state) {
    const QList<OwnWord> words = fillAll(WordListInput::parsePasted(pasted()).entries);
    QSet<QString> emoji;
    for (const OwnWord &word : words) {
        if (!word.emoji.isEmpty())
            emoji.insert(word.emoji);
    }
    for (auto _ : state) {
        for (const QString &e : emoji)
            benchmark::DoNotOptimize(EmojiPicture::draw(e).sizeInBytes());
    }
    state.counters["pictures"] = double(emoji.size());
}
BENCHMARK(BM_DrawChosenPictures)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) {
    // The emoji's names are checked against the colour font, which needs the font database.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);

    // The first fill a learner waits for: the dictionary, the emoji names and espeak-ng are read
    // on the way.
    QElapsedTimer cold;
    cold.start();
    const QList<OwnWord> words = fillAll(WordListInput::parsePasted(pasted()).entries);
    const qint64 coldMs = cold.elapsed();
    int translated = 0, pictured = 0, transcribed = 0;
    for (const OwnWord &word : words) {
        translated += word.translationOffers.isEmpty() ? 0 : 1;
        pictured += word.emojiOffers.isEmpty() ? 0 : 1;
        transcribed += word.transcription.isEmpty() ? 0 : 1;
    }
    std::printf("first fill of %lld pasted words, reading the dictionary and the emoji names: %lld ms\n"
                "  transcribed %d, with a translation offered %d, with a picture offered %d\n",
                static_cast<long long>(words.size()), static_cast<long long>(coldMs), transcribed, translated,
                pictured);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
