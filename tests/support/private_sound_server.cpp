/*
 * Runs a PulseAudio daemon as a child process and makes its null sink the default output. start()
 * looks for the tools, redirects the environment, launches the daemon and asks it with pactl until
 * it answers; only then can the defaults be set. The destructor takes the daemon down first and
 * puts the environment back after that.
 */
#include "private_sound_server.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTest>

PrivateSoundServer::~PrivateSoundServer() {
    if (m_pulse.state() != QProcess::NotRunning) {
        m_pulse.terminate();
        if (!m_pulse.waitForFinished(3000))
            m_pulse.kill();
    }
    for (const auto &[name, value] : m_replaced) {
        // An unset variable must be removed again: set to an empty text it would still exist.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
}

QStringList PrivateSoundServer::microphoneModule() {
    return {QStringLiteral("module-remap-source"), QStringLiteral("master=%1.monitor").arg(Sink),
            QStringLiteral("source_name=%1").arg(Microphone)};
}

bool PrivateSoundServer::run(const QString &program, const QStringList &args) {
    QProcess p;
    // The child inherits this process's environment, which is how pactl finds the private server.
    p.start(program, args);
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString PrivateSoundServer::start(bool withMicrophone, const QStringList &tools) {
    // Checked before the environment is touched, so a missing tool changes nothing.
    for (const QString &tool : QStringList{"pulseaudio", "pactl"} + tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return QStringLiteral("%1 is not installed").arg(tool);
    }
    // Set before anything in this process looks for a sound server.
    for (const char *name : {"XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH"})
        m_replaced.emplace_back(name, qgetenv(name));
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
    qputenv("PULSE_RUNTIME_PATH", (m_runtime.path() + "/pulse").toUtf8());
    // Without daemonizing, m_pulse is the server itself, so its state and terminate() mean the
    // server. The sink is loaded ahead of the capture device, whose master is that sink's monitor.
    QStringList args = {"--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "-n",
                        "--load=module-native-protocol-unix",
                        QStringLiteral("--load=module-null-sink sink_name=%1").arg(Sink),
                        "--log-target=stderr", "--log-level=error"};
    if (withMicrophone)
        args << QStringLiteral("--load=") + microphoneModule().join(QLatin1Char(' '));
    m_pulse.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_pulse.start("pulseaudio", args);
    if (!m_pulse.waitForStarted(5000))
        return QStringLiteral("PulseAudio does not start");
    QElapsedTimer waited;
    waited.start();
    // A started process does not accept clients yet, hence the polling; a daemon that has exited
    // ends the wait early.
    while (!run("pactl", {"info"})) {
        if (waited.elapsed() > 10000 || m_pulse.state() == QProcess::NotRunning)
            return QStringLiteral("PulseAudio does not answer");
        QTest::qWait(100);
    }
    if (!run("pactl", {"set-default-sink", Sink}))
        return QStringLiteral("PulseAudio does not take the null sink");
    if (withMicrophone && !run("pactl", {"set-default-source", Microphone}))
        return QStringLiteral("PulseAudio does not take the capture device");
    return {};
}
