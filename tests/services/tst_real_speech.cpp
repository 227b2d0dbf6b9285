// Real speech, once: PulseAudio with a null sink stands in for a sound card, speech-dispatcher
// with espeak-ng speaks through it, and the monitor of the sink is recorded. An English and a
// Russian word go through the real speech service; each must finish (not time out) and the
// recording must hold sound. Skipped, saying why, where no speech engine can run.
#include "core/services/tts_service.h"
#include "private_sound_server.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>

namespace {
QStringList g_log;

void collect(QtMsgType, const QMessageLogContext &, const QString &message) {
    g_log << message;
}

// The largest absolute sample of a 16-bit PCM WAV file; -1 when it cannot be read.
int peakOf(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    const qsizetype data = bytes.indexOf("data");
    if (data < 0)
        return -1;
    int peak = 0;
    for (qsizetype i = data + 8; i + 1 < bytes.size(); i += 2) {
        const auto sample =
            static_cast<qint16>(static_cast<quint8>(bytes[i]) | (static_cast<quint8>(bytes[i + 1]) << 8));
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}
} // namespace

class TestRealSpeech : public QObject {
    Q_OBJECT

    PrivateSoundServer sound;
    QProcess recorder;

    void stopSpeechDispatcher() {
        QFile pid(sound.runtimePath() + "/speech-dispatcher/pid/speech-dispatcher.pid");
        if (pid.open(QIODevice::ReadOnly)) {
            const int id = pid.readAll().trimmed().toInt();
            if (id > 1)
                ::kill(id, SIGTERM);
        }
    }

private slots:
    void initTestCase() {
        const QString why = sound.start(false, {"parecord", "speech-dispatcher", "espeak-ng"});
        if (!why.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no real speech here: ") + why));
    }

    void cleanupTestCase() {
        stopSpeechDispatcher();
        if (recorder.state() != QProcess::NotRunning) {
            recorder.kill();
            recorder.waitForFinished(2000);
        }
    }

    void englishAndRussianWordsAreSpokenAndFinish() {
        const QString wav = sound.runtimePath() + "/spoken.wav";
        recorder.start("parecord", {"--device=wordlane_null.monitor", "--file-format=wav", "--format=s16le",
                                    "--channels=1", "--rate=22050", wav});
        QVERIFY(recorder.waitForStarted(5000));

        TtsService tts; // the platform's engine: speech-dispatcher
        auto starting = tts.init();
        QCoro::waitFor(std::move(starting));
        if (!tts.langEn().startsWith("en"))
            QSKIP("no real speech here: the speech engine has no English voice");

        auto previous = qInstallMessageHandler(collect);
        QElapsedTimer clock;
        clock.start();
        auto english = tts.playEn(QStringLiteral("hello"));
        QCoro::waitFor(std::move(english));
        const qint64 englishMs = clock.restart();
        auto russian = tts.playNat(QStringLiteral("привет"));
        QCoro::waitFor(std::move(russian));
        const qint64 russianMs = clock.elapsed();
        qInstallMessageHandler(previous);
        QTest::qWait(500); // let the recorder take in the last buffer
        recorder.terminate();
        recorder.waitForFinished(3000);

        qInfo() << "English utterance" << englishMs << "ms, Russian utterance" << russianMs << "ms";
        const QStringList timedOut = g_log.filter("did not finish");
        QVERIFY2(timedOut.isEmpty(), qPrintable(timedOut.join('\n')));
        const int peak = peakOf(wav);
        qInfo() << "recorded peak" << peak << "of 32767";
        QVERIFY2(peak > 1000, "the recording is silent");
    }
};

QTEST_GUILESS_MAIN(TestRealSpeech)
#include "tst_real_speech.moc"
