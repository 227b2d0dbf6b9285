#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QByteArray>
#include <QList>
#include <QTemporaryDir>

#include <utility>

// A PulseAudio of the test's own, in a private runtime folder, standing in for a sound card: a
// null sink that is the default output and, when asked, a capture device fed by what the sink
// plays (its monitor remapped to a source of its own, since Qt lists no monitor as a microphone).
class PrivateSoundServer {
public:
    PrivateSoundServer() = default;
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer &) = delete;
    PrivateSoundServer &operator=(const PrivateSoundServer &) = delete;

    static constexpr const char *Sink = "wordlane_null";
    static constexpr const char *Microphone = "wordlane_mic";

    // Points this process's sound and runtime settings at the private folder (until the server
    // goes) and starts the server; empty on success, otherwise why it cannot run (for a skip).
    // `tools` must be installed besides pulseaudio and pactl.
    QString start(bool withMicrophone, const QStringList &tools = {});
    // The module, with its arguments, that makes the capture device out of the sink's monitor.
    static QStringList microphoneModule();
    [[nodiscard]] QString runtimePath() const { return m_runtime.path(); }

    // Runs a program to its end; true when it ended well within 20 s.
    static bool run(const QString &program, const QStringList &args);

private:
    QTemporaryDir m_runtime;
    QProcess m_pulse;
    // The settings start() replaced, put back when the server goes (null: they were unset).
    QList<std::pair<const char *, QByteArray>> m_replaced;
};
