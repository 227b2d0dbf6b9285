// The recogniser on the real speech model: words spoken by espeak-ng (16 kHz mono) go through the
// file source to pocketsphinx, listening for our animal and colour words while one of them is
// practised. Skipped, saying why, where the model or the tools are missing.
#include "core/speech_input/audio_input.h"
#include "core/speech_input/speech_recogniser.h"
#include "word_tables.h"

#include <QCoro/QCoroTask>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {
QStringList wordsOf(const QString &table) {
    return englishWordsOf(QStringLiteral(WORDLANE_SOURCE_DIR "/content/dicts/") + table + QStringLiteral(".tsv"));
}

bool run(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
} // namespace

class TestSpeechRecogniser : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<PocketsphinxRecogniser> recogniser;
    QStringList grammar;
    QList<double> decodeMs;

    // A WAV file of 16 kHz mono samples: espeak-ng's US voice saying `text`, or what sox makes of
    // `soxArgs` when given.
    QString sound(const QString &name, const QString &text, const QStringList &soxArgs = {}) {
        const QString out = dir.filePath(name + QStringLiteral(".wav"));
        // sox dithers when it resamples, which stands in for a microphone's noise floor (exact
        // digital silence is nothing a microphone gives); -R seeds that dither the same on every
        // run, so every run hears the same samples.
        const QStringList format = {"-r", "16000", "-c", "1", "-b", "16", "-e", "signed-integer"};
        if (!soxArgs.isEmpty())
            return run("sox", QStringList{"-R", "-n"} + format + QStringList{out} + soxArgs) ? out : QString();
        const QString spoken = dir.filePath(name + QStringLiteral("-22k.wav"));
        if (!run("espeak-ng", {"-v", "en-us", "-w", spoken, text}))
            return {};
        return run("sox", QStringList{"-R", spoken} + format + QStringList{out}) ? out : QString();
    }

    // The file through the file source, as a recording, then the recogniser's verdict.
    Recognition hear(const QString &path, const QString &practised = {}) {
        FileAudioInput input(path);
        QByteArray recording;
        connect(&input, &AudioInput::samples, this, [&recording](const QByteArray &pcm) { recording += pcm; });
        QSignalSpy ended(&input, &AudioInput::ended);
        if (!input.start() || !ended.wait(5000))
            return {Recognition::Outcome::Failed, {}, 0.0};
        auto recognising = recogniser->recognise(recording, grammar, practised);
        Recognition result = QCoro::waitFor(std::move(recognising));
        decodeMs << result.decodeMs;
        return result;
    }

private slots:
    void initTestCase() {
        for (const char *tool : {"espeak-ng", "sox"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(tool)));
        }
        if (PocketsphinxRecogniser::findModel().isEmpty())
            QSKIP("the speech model (pocketsphinx-en-us) is not installed");
        recogniser = std::make_unique<PocketsphinxRecogniser>();
        const QStringList ours = wordsOf("animals") + wordsOf("colours");
        QVERIFY(ours.size() > 60);
        auto preparing = recogniser->prepare(ours);
        grammar = QCoro::waitFor(std::move(preparing));
        QVERIFY2(grammar.size() > 60, qPrintable(grammar.join(", ")));
    }

    void cleanupTestCase() {
        if (decodeMs.isEmpty())
            return;
        std::sort(decodeMs.begin(), decodeMs.end());
        qInfo("from the end of the recording to the verdict: median %.1f ms, longest %.1f ms over %lld",
              decodeMs.at(decodeMs.size() / 2), decodeMs.constLast(), static_cast<long long>(decodeMs.size()));
    }

    // Our words as the model voice says them are named right while they are practised, though the
    // words said almost like them are listened for too.
    void namesOurWords_data() {
        QTest::addColumn<QString>("word");
        for (const char *word : {"cat", "dog", "horse", "sheep", "chicken", "rabbit", "hedgehog", "lion", "tiger",
                                 "monkey", "zebra", "white", "red", "green", "yellow", "dark green"})
            QTest::newRow(word) << QString::fromLatin1(word);
    }
    void namesOurWords() {
        QFETCH(QString, word);
        const QString path = sound(QString(word).replace(' ', '_'), word);
        QVERIFY(!path.isEmpty());
        const Recognition result = hear(path, word);
        QCOMPARE(int(result.outcome), int(Recognition::Outcome::Heard));
        QCOMPARE(result.words, word);
    }

    // A word one sound away from the practised one, the mistake a Russian speaker makes, is not
    // taken for it, though it is none of the lesson's words: it is named where the recogniser
    // listens for it, and otherwise taken for another word or for none.
    void nearMissesAreNotThePractisedWord_data() {
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("practised");
        QTest::addColumn<QString>("named"); // empty: any verdict but the practised word
        QTest::newRow("grin for green") << "grin" << "green" << "grin";
        QTest::newRow("ship for sheep") << "ship" << "sheep" << "";
        QTest::newRow("cut for cat") << "cut" << "cat" << "";
        QTest::newRow("pick for pig") << "pick" << "pig" << "";
        QTest::newRow("dock for duck") << "dock" << "duck" << "";
        QTest::newRow("goad for goat") << "goad" << "goat" << "";
        QTest::newRow("rid for red") << "rid" << "red" << "";
        QTest::newRow("fix for fox") << "fix" << "fox" << "";
    }
    void nearMissesAreNotThePractisedWord() {
        QFETCH(QString, said);
        QFETCH(QString, practised);
        QFETCH(QString, named);
        QVERIFY(!grammar.contains(said));
        QVERIFY(grammar.contains(practised));
        const QString path = sound(said, said);
        QVERIFY(!path.isEmpty());
        const Recognition result = hear(path, practised);
        QVERIFY(result.outcome != Recognition::Outcome::Failed);
        QVERIFY2(result.outcome != Recognition::Outcome::Heard || result.words != practised,
                 qPrintable(result.words));
        if (!named.isEmpty()) {
            QCOMPARE(int(result.outcome), int(Recognition::Outcome::Heard));
            QCOMPARE(result.words, named);
        }
    }

    // A word from another of our tables, which the recogniser does not listen for, is not taken
    // for the word being practised.
    void anotherWordIsNotTheTarget_data() {
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("target");
        QTest::newRow("table for cat") << "table" << "cat";
        QTest::newRow("window for white") << "window" << "white";
        QTest::newRow("teacher for tiger") << "teacher" << "tiger";
        QTest::newRow("pencil for penguin") << "pencil" << "penguin";
    }
    void anotherWordIsNotTheTarget() {
        QFETCH(QString, said);
        QFETCH(QString, target);
        QVERIFY(!grammar.contains(said));
        QVERIFY(grammar.contains(target));
        const QString path = sound(said, said);
        QVERIFY(!path.isEmpty());
        const Recognition result = hear(path, target);
        QVERIFY(result.outcome != Recognition::Outcome::Failed);
        QVERIFY2(result.outcome != Recognition::Outcome::Heard || result.words != target, qPrintable(result.words));
    }

    // Silence, a low hum or no samples at all give "nothing heard", not a word.
    void noVoiceIsNothingHeard_data() {
        QTest::addColumn<QStringList>("soxArgs");
        QTest::newRow("silence") << QStringList{"trim", "0", "1.5"};
        QTest::newRow("low noise") << QStringList{"synth", "1.5", "whitenoise", "vol", "0.02"};
        QTest::newRow("no samples") << QStringList{"trim", "0", "0"};
    }
    void noVoiceIsNothingHeard() {
        QFETCH(QStringList, soxArgs);
        const QString path = sound(QStringLiteral("quiet-%1").arg(QTest::currentDataTag()).replace(' ', '_'), {},
                                   soxArgs);
        QVERIFY(!path.isEmpty());
        const Recognition result = hear(path, QStringLiteral("cat"));
        QCOMPARE(int(result.outcome), int(Recognition::Outcome::NothingHeard));
        QCOMPARE(result.words, QString());
    }

    // Only entries whose every word the pronouncing dictionary spells join the list, in their
    // spoken form; nothing from a document reaches the grammar as syntax.
    void onlyWordsTheModelSpellsAreListenedFor() {
        auto preparing = recogniser->prepare({"Cat", "dark  green", "Hello!", "zzqxv", "grün", "cat | dog;",
                                              "<dog>", "", "CAT"});
        const QStringList known = QCoro::waitFor(std::move(preparing));
        QCOMPARE(known, (QStringList{"cat", "dark green", "hello", "cat dog", "dog"}));
    }

    void spokenForms_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("capitals") << "Light Blue" << "light blue";
        QTest::newRow("punctuation") << "Hello!" << "hello";
        QTest::newRow("hyphen inside") << "T-shirt" << "t-shirt";
        QTest::newRow("apostrophe inside") << "don't" << "don't";
        QTest::newRow("quotes around") << "'cat'" << "cat";
        QTest::newRow("grammar syntax") << "<a> | b;" << "a b";
        QTest::newRow("spaces") << "  ice   cream " << "ice cream";
    }
    void spokenForms() {
        QFETCH(QString, entry);
        QFETCH(QString, spoken);
        QCOMPARE(SpeechRecogniser::spokenForm(entry), spoken);
    }

    // The file source takes 16 kHz mono 16-bit WAV or raw samples and refuses other formats.
    void fileSourceFormats_data() {
        QTest::addColumn<QStringList>("soxArgs"); // output format, then the effect
        QTest::addColumn<int>("samples");          // -1: refused
        const QStringList tone = {"synth", "0.5", "sine", "440"};
        QTest::newRow("16 kHz mono wav") << QStringList{"-r", "16000", "-c", "1", "-b", "16", "x.wav"} + tone << 8000;
        QTest::newRow("raw samples") << QStringList{"-r", "16000", "-c", "1", "-b", "16", "-e", "signed-integer",
                                                    "x.raw"} + tone << 8000;
        QTest::newRow("22 kHz") << QStringList{"-r", "22050", "-c", "1", "-b", "16", "x.wav"} + tone << -1;
        QTest::newRow("stereo") << QStringList{"-r", "16000", "-c", "2", "-b", "16", "x.wav"} + tone << -1;
        QTest::newRow("8-bit") << QStringList{"-r", "16000", "-c", "1", "-b", "8", "x.wav"} + tone << -1;
    }
    void fileSourceFormats() {
        QFETCH(QStringList, soxArgs);
        QFETCH(int, samples);
        const qsizetype at = soxArgs.indexOf(QRegularExpression(QStringLiteral("x\\.\\w+")));
        QVERIFY(at >= 0);
        const QString out = dir.filePath(QString(QTest::currentDataTag()).replace(' ', '_') + soxArgs[at].mid(1));
        soxArgs[at] = out;
        QVERIFY(run("sox", QStringList{"-n"} + soxArgs));
        QString error;
        const QByteArray pcm = FileAudioInput::readSamples(out, &error);
        if (samples < 0) {
            QVERIFY(pcm.isEmpty());
            QVERIFY(error.contains("16 kHz mono 16-bit"));
            FileAudioInput input(out);
            QSignalSpy failed(&input, &AudioInput::failed);
            QVERIFY(!input.start());
            QCOMPARE(failed.size(), 1);
        } else {
            QCOMPARE(error, QString());
            QCOMPARE(pcm.size(), samples * 2);
        }
    }
};

QTEST_GUILESS_MAIN(TestSpeechRecogniser)
#include "tst_speech_recogniser.moc"
