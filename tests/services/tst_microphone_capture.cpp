// The real microphone path, once: PulseAudio with a null sink whose monitor is the default
// source stands in for a sound card (remapped to a source of its own: Qt lists no monitors as
// capture devices), espeak-ng says "apple" into the sink, the application's
// microphone records it through Qt Multimedia and the recogniser names it. Skipped, saying why,
// where no sound server, speech tool or speech model is at hand.
#include "audio_input.h"
#include "private_sound_server.h"
#include "speech_recogniser.h"

#include <QCoro/QCoroTask>
#include <QTest>

class TestMicrophoneCapture : public QObject {
    Q_OBJECT

    PrivateSoundServer sound;

private slots:
    void initTestCase() {
        if (PocketsphinxRecogniser::findModel().isEmpty())
            QSKIP("no capture here: the speech model (pocketsphinx-en-us) is not installed");
        const QString why = sound.start(true, {"paplay", "espeak-ng"});
        if (!why.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no capture here: ") + why));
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
