/*
 * Prints timing marks for the start of a window. A Watcher listens for the window's expose event
 * and its frame swaps; swaps count only after contentReady has been called, and each one restarts
 * a half-second timer. When that timer runs out, the last mark is printed and the Watcher removes
 * itself.
 */
#include "utils/startup_marks.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

double monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

void print(const char *name, double ms) {
    std::fprintf(stderr, "startup-mark %s %.1f\n", name, ms);
    std::fflush(stderr);
}

// Lives on the interface thread; frames may be swapped on the render thread, so each swap's time is
// taken where it happens and handed over.
class Watcher : public QObject {
public:
    explicit Watcher(QQuickWindow *window) : QObject(window), m_window(window) {
        window->installEventFilter(this);
        m_quiet.setSingleShot(true);
        m_quiet.setInterval(500);
        // Prints the time of the last swap, not of the timeout: with a last swap at 1200.0 the
        // timer fires near 1700, yet the mark says 1200.0. Deletion is deferred because this runs
        // inside a signal of the Watcher's own timer.
        connect(&m_quiet, &QTimer::timeout, this, [this] {
            print("settled", m_lastSwap);
            disconnect(m_window, nullptr, this, nullptr);
            deleteLater();
        });
        connect(
            window, &QQuickWindow::frameSwapped, this,
            [this] {
                // The direct connection runs this on the swapping thread, so the time is exact;
                // the queued call then keeps the members and the timer on the Watcher's thread.
                const double at = monotonicMs();
                QMetaObject::invokeMethod(this, [this, at] { swapped(at); }, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    }

    void contentReady() { m_contentReady = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (!m_mapped && watched == m_window && event->type() == QEvent::Expose && m_window->isExposed()) {
            m_mapped = true;
            print("mapped", monotonicMs());
        }
        // Events are only observed, never consumed, so the window still handles its expose.
        return false;
    }

private:
    void swapped(double at) {
        if (!m_contentReady)
            return;
        if (!m_drawn) {
            m_drawn = true;
            print("drawn", at);
        }
        m_lastSwap = at;
        m_quiet.start();
    }

    QPointer<QQuickWindow> m_window;
    QTimer m_quiet;
    bool m_mapped = false;
    bool m_contentReady = false;
    bool m_drawn = false;
    double m_lastSwap = 0;
};

QPointer<Watcher> &watcher() {
    // Becomes null once the Watcher is deleted, by itself or with its window, so later
    // contentReady calls do nothing.
    static QPointer<Watcher> instance;
    return instance;
}

} // namespace

bool StartupMarks::enabled() {
    // The variable is read once; changing it later in the process has no effect.
    static const bool on = qEnvironmentVariableIsSet("WORDLANE_STARTUP_MARKS");
    return on;
}

void StartupMarks::watch(QQuickWindow *window) {
    if (!enabled() || !window || watcher())
        return;
    watcher() = new Watcher(window);
}

void StartupMarks::contentReady() {
    if (watcher())
        watcher()->contentReady();
}
