// The real microphone path, once: PulseAudio with a null sink whose monitor is the default
// source stands in for a sound card (remapped to a source of its own: Qt lists no monitors as
// capture devices), espeak-ng says "apple" into the sink, the application's
// microphone records it and the recogniser names it; then hundreds of takes at a learner's pace
// (stopped at once, pressed once, held, stopped from inside a block, the input deleted mid-take,
// the source removed mid-take), none of which may end the program. Skipped, saying why, where no
// sound server, speech tool or speech model is at hand.
#include "core/speech_input/audio_input.h"
#include "core/speech_input/speech_recogniser.h"
#include "private_sound_server.h"

#include <QCoro/QCoroTask>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

class TestMicrophoneCapture : public QObject {
    Q_OBJECT

    PrivateSoundServer sound;
    // Silence played into the sink all along: an idle null sink runs in blocks of two seconds, so
    // its monitor would hand a microphone its samples in bursts that far apart.
    QProcess silence;

private slots:
    void initTestCase() {
        if (PocketsphinxRecogniser::findModel().isEmpty())
            QSKIP("no capture here: the speech model (pocketsphinx-en-us) is not installed");
        const QString why = sound.start(true, {"paplay", "pacat", "espeak-ng"});
        if (!why.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no capture here: ") + why));
        silence.start("pacat", {"--playback", "--latency-msec=20", QStringLiteral("--device=%1").arg(PrivateSoundServer::Sink),
                                "/dev/zero"});
        QVERIFY(silence.waitForStarted(5000));
    }
    void cleanupTestCase() {
        silence.kill();
        silence.waitForFinished(3000);
    }

    void appleSpokenIntoTheSinkIsRecordedAndNamed() {
        const QString spoken = sound.runtimePath() + "/apple.wav";
        QVERIFY(PrivateSoundServer::run("espeak-ng", {"-v", "en-us", "-w", spoken, "apple"}));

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
        QVERIFY(PrivateSoundServer::run("paplay", {QStringLiteral("--device=%1").arg(PrivateSoundServer::Sink), spoken}));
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
        auto recognising = recogniser.recognise(recording, grammar, QStringLiteral("apple"));
        const Recognition result = QCoro::waitFor(std::move(recognising));
        QCOMPARE(int(result.outcome), int(Recognition::Outcome::Heard));
        QCOMPARE(result.words, QStringLiteral("apple"));

        // The learner hears the recording back, and the player lets the device go at its end.
        AudioPlayer player;
        QVERIFY(player.play(recording));
        QVERIFY(player.isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), AudioInput::msOf(recording.size()) + 3000);
    }


    // Takes as a learner makes them, one after another: each must end cleanly, and a take that
    // lasts long enough must have delivered samples.
    void takesAtAnyPace_data() {
        QTest::addColumn<int>("takes");
        QTest::addColumn<int>("shortestMs");
        QTest::addColumn<int>("longestMs");
        QTest::addColumn<bool>("stopFromBlock");
        QTest::newRow("started and stopped at once") << 80 << 0 << 0 << false;
        QTest::newRow("pressed once: a short word, stopped on silence") << 50 << 20 << 150 << true;
        QTest::newRow("held") << 40 << 150 << 600 << false;
        QTest::newRow("pressed twice quickly") << 30 << 1 << 30 << false;
    }
    void takesAtAnyPace() {
        QFETCH(int, takes);
        QFETCH(int, shortestMs);
        QFETCH(int, longestMs);
        QFETCH(bool, stopFromBlock);
        QRandomGenerator random(takes * 7919 + longestMs);
        MicrophoneInput mic;
        QString failure;
        connect(&mic, &AudioInput::failed, this, [&failure](const QString &why) { failure = why; });
        int blocks = 0;
        connect(&mic, &AudioInput::samples, this, [&mic, &blocks, stopFromBlock] {
            ++blocks;
            // The practice screen stops a pressed-once take from inside the block that ends it.
            if (stopFromBlock && blocks % 3 == 0)
                mic.stop();
        });
        for (int take = 0; take < takes; ++take) {
            blocks = 0;
            QVERIFY(mic.start());
            QVERIFY(mic.isActive() || stopFromBlock);
            const int ms = shortestMs + int(random.bounded(longestMs - shortestMs + 1));
            if (ms > 0)
                QTest::qWait(ms);
            mic.stop();
            QVERIFY(!mic.isActive());
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            // A take begins once the one before has read its last block.
            if (ms >= 300 && !stopFromBlock)
                QVERIFY2(blocks > 0, qPrintable(QStringLiteral("take %1 of %2 ms delivered nothing").arg(take).arg(ms)));
        }
        // Blocks of a stopped take that were still on their way reach nobody.
        const int before = blocks;
        QTest::qWait(200);
        QCOMPARE(blocks, before);
    }

    // Leaving the screen mid-take deletes the input while its thread is reading.
    void inputDeletedMidTake() {
        for (int take = 0; take < 20; ++take) {
            auto mic = std::make_unique<MicrophoneInput>();
            int blocks = 0;
            connect(mic.get(), &AudioInput::samples, this, [&blocks] { ++blocks; });
            QVERIFY(mic->start());
            QTest::qWait(take * 10);
            mic.reset();
            const int before = blocks;
            QTest::qWait(80);
            QCOMPARE(blocks, before);
        }
    }

    // The capture device goes away mid-take (unplugged): the take either goes on from the server's
    // fallback device or ends with failed(); the program goes on, and a later take records.
    void sourceRemovedMidTake() {
        MicrophoneInput mic;
        QString failure;
        int blocks = 0;
        connect(&mic, &AudioInput::failed, this, [&failure](const QString &why) { failure = why; });
        connect(&mic, &AudioInput::samples, this, [&blocks] { ++blocks; });
        QVERIFY(mic.start());
        QTRY_VERIFY_WITH_TIMEOUT(blocks > 0, 3000);
        QVERIFY(PrivateSoundServer::run("pactl", {"unload-module", "module-remap-source"}));
        const int before = blocks;
        QTRY_VERIFY_WITH_TIMEOUT(!failure.isEmpty() || blocks > before + 3, 5000);
        if (!failure.isEmpty())
            QVERIFY(!mic.isActive());
        mic.stop();
        QVERIFY(!mic.isActive());

        QVERIFY(PrivateSoundServer::run("pactl", QStringList{"load-module"} + PrivateSoundServer::microphoneModule()));
        QVERIFY(PrivateSoundServer::run("pactl", {"set-default-source", PrivateSoundServer::Microphone}));
        failure.clear();
        blocks = 0;
        QVERIFY(mic.start());
        QTRY_VERIFY_WITH_TIMEOUT(blocks > 2, 3000);
        mic.stop();
        QCOMPARE(failure, QString());
    }

    // Without a sound server the take fails with a reason, once, and nothing is left running.
    void noSoundServer() {
        const QByteArray server = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", "unix:/nonexistent/wordlane/native");
        MicrophoneInput mic;
        QStringList failures;
        connect(&mic, &AudioInput::failed, this, [&failures](const QString &why) { failures << why; });
        const bool started = mic.start();
        QTRY_VERIFY_WITH_TIMEOUT(!started || !failures.isEmpty(), 5000);
        QTest::qWait(100);
        QCOMPARE(failures.size(), 1);
        QVERIFY(!mic.isActive());
        if (server.isNull())
            qunsetenv("PULSE_SERVER");
        else
            qputenv("PULSE_SERVER", server);
    }
};

QTEST_GUILESS_MAIN(TestMicrophoneCapture)
#include "tst_microphone_capture.moc"
