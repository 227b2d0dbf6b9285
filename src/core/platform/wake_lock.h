#pragma once

#include <QObject>

#include <optional>

// Keeps the screen awake while held, through the desktop's org.freedesktop.ScreenSaver service.
// Without a session bus or that service it does nothing and says so once in the debug log.
// acquire() and release() may each be called any number of times; the destructor releases.
class WakeLock : public QObject {
    Q_OBJECT
public:
    explicit WakeLock(QObject *parent = nullptr);
    ~WakeLock() override;

    void acquire();
    void release();
    [[nodiscard]] bool isHeld() const { return m_held; }

private:
    bool m_held = false;
    std::optional<quint32> m_cookie;
    int m_generation = 0;
};
