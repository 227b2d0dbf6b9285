// The real microphone path, once: PulseAudio with a null sink whose monitor is the default
// source stands in for a sound card (remapped to a source of its own: Qt lists no monitors as
// capture devices), espeak-ng says "apple" into the sink, the application's
// microphone records it through Qt Multimedia and the recogniser names it. Skipped, saying why,
// where no sound server, speech tool or speech model is at hand.
#include "audio_input.h"
#include "speech_recogniser.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestMicrophoneCapture : public QObject {
    Q_OBJECT

    QTemporaryDir runtime;
    QProcess pulse;

    static bool run(const QString &program, const QStringList &args) {
        QProcess p;
        p.start(program, args);
        return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private slots:
    void initTestCase() {
        for (const char *tool : {"pulseaudio", "pactl", "paplay", "espeak-ng"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(QStringLiteral("no capture here: %1 is not installed").arg(tool)));
        }
        if (PocketsphinxRecogniser::findModel().isEmpty())
            QSKIP("no capture here: the speech model (pocketsphinx-en-us) is not installed");
        // Our own sound server in a private runtime folder, set before Qt Multimedia looks for one.
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        qputenv("PULSE_RUNTIME_PATH", (runtime.path() + "/pulse").toUtf8());
        pulse.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        pulse.start("pulseaudio",
                    {"--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "-n",
                     "--load=module-native-protocol-unix", "--load=module-null-sink sink_name=wordlane_null",
                     "--load=module-remap-source master=wordlane_null.monitor source_name=wordlane_mic",
                     "--log-target=stderr", "--log-level=error"});
        if (!pulse.waitForStarted(5000))
            QSKIP("no capture here: PulseAudio does not start");
        QElapsedTimer waited;
        waited.start();
        while (!run("pactl", {"info"})) {
            if (waited.elapsed() > 10000 || pulse.state() == QProcess::NotRunning)
                QSKIP("no capture here: PulseAudio does not answer");
            QTest::qWait(100);
        }
        QVERIFY(run("pactl", {"set-default-sink", "wordlane_null"}));
        QVERIFY(run("pactl", {"set-default-source", "wordlane_mic"}));
    }

    void cleanupTestCase() {
        if (pulse.state() != QProcess::NotRunning) {
            pulse.terminate();
            if (!pulse.waitForFinished(3000))
                pulse.kill();
        }
    }

    void appleSpokenIntoTheSinkIsRecordedAndNamed() {
        const QString spoken = runtime.filePath("apple.wav");
        QVERIFY(run("espeak-ng", {"-v", "en-us", "-w", spoken, "apple"}));

        MicrophoneInput mic;
        QTRY_VERIFY_WITH_TIMEOUT(mic.isAvailable(), 5000);
        QByteArray recording;
        QString failure;
        QList<int> blocks;
        connect(&mic, &AudioInput::samples, this, [&recording, &blocks](const QByteArray &pcm) {
            recording += pcm;
            blocks << AudioInput::msOf(pcm.size());
        });
        connect(&mic, &AudioInput::failed, this, [&failure](const QString &why) { failure = why; });
        QVERIFY(mic.start());
        QTest::qWait(300);
        QVERIFY(run("paplay", {"--device=wordlane_null", spoken}));
        QTest::qWait(500);
        mic.stop();
        QVERIFY(!mic.isActive());
        QCOMPARE(failure, QString());
        // While paplay runs this thread waits, so the samples of that time come as one block; the
        // median is what the microphone delivers.
        std::sort(blocks.begin(), blocks.end());
        qInfo("recorded %d ms in blocks of %d ms (median), loudest level %.2f", AudioInput::msOf(recording.size()),
              blocks.isEmpty() ? 0 : blocks.at(blocks.size() / 2), [&recording] {
            double loudest = 0;
            for (qsizetype at = 0; at < recording.size(); at += 3200)
                loudest = std::max(loudest, AudioInput::levelOf(recording.mid(at, 3200)));
            return loudest;
        }());
        QVERIFY2(AudioInput::msOf(recording.size()) > 800, "the microphone delivered too little");

        PocketsphinxRecogniser recogniser;
        auto preparing = recogniser.prepare({"apple", "banana", "orange", "pear", "grapes", "lemon", "cherry",
                                             "tomato", "potato", "carrot", "onion", "cucumber"});
        const QStringList grammar = QCoro::waitFor(std::move(preparing));
        auto recognising = recogniser.recognise(recording, grammar);
        const Recognition result = QCoro::waitFor(std::move(recognising));
        QCOMPARE(int(result.outcome), int(Recognition::Outcome::Heard));
        QCOMPARE(result.words, QStringLiteral("apple"));

        // The learner hears the recording back, and the player lets the device go at its end.
        AudioPlayer player;
        QVERIFY(player.play(recording));
        QVERIFY(player.isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), AudioInput::msOf(recording.size()) + 3000);
    }
};

QTEST_GUILESS_MAIN(TestMicrophoneCapture)
#include "tst_microphone_capture.moc"
