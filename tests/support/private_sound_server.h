#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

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

    // Points this process's sound and runtime settings at the private folder and starts the
    // server; empty on success, otherwise why it cannot run (for a skip). `tools` must be
    // installed besides pulseaudio and pactl.
    QString start(bool withMicrophone, const QStringList &tools = {});
    [[nodiscard]] QString runtimePath() const { return m_runtime.path(); }

    // Runs a program to its end; true when it ended well within 20 s.
    static bool run(const QString &program, const QStringList &args);

private:
    QTemporaryDir m_runtime;
    QProcess m_pulse;
};
