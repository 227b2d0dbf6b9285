#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <chrono>
#include <coroutine>
#include <utility>

// A signal that fires at most once, for coroutines to await. Several causes (an utterance's end
// or its time bound, a popup's closing or its destruction) meet here first, so the waiting
// coroutine is resumed once whichever comes first.
//
// `co_await *shot` resumes the waiting coroutine through the event loop after `done`, so it never
// runs inside the code that fired the shot; but when the shot is destroyed before that (its owner
// went away, perhaps after the event loop stopped), the coroutine resumes at once, inside that
// destruction. A wait on a shot owned by the waiting object therefore always ends with its owner,
// and its frame is freed instead of staying suspended for ever. A coroutine resumed that way finds
// its QPointer to the owner already null, and must touch nothing else of it.
class OneShot : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    [[nodiscard]] bool fired() const { return m_fired; }

    class Awaiter {
    public:
        explicit Awaiter(OneShot *shot) : m_shot(shot) {}
        Awaiter(const Awaiter &) = delete;
        Awaiter &operator=(const Awaiter &) = delete;
        ~Awaiter() { forget(); }

        [[nodiscard]] bool await_ready() const noexcept { return !m_shot || m_shot->fired(); }
        void await_suspend(std::coroutine_handle<> waiting) {
            m_waiting = waiting;
            m_onDone = QObject::connect(
                m_shot, &OneShot::done, m_shot, [this] { resume(); }, Qt::QueuedConnection);
            m_onGone = QObject::connect(m_shot, &QObject::destroyed, [this] { resume(); });
        }
        void await_resume() const noexcept {}

    private:
        void resume() {
            forget();
            if (auto waiting = std::exchange(m_waiting, {}))
                waiting.resume();
        }
        void forget() {
            QObject::disconnect(m_onDone);
            QObject::disconnect(m_onGone);
        }

        QPointer<OneShot> m_shot;
        std::coroutine_handle<> m_waiting;
        QMetaObject::Connection m_onDone;
        QMetaObject::Connection m_onGone;
    };

    Awaiter operator co_await() { return Awaiter(this); }

public slots:
    void fire() {
        if (m_fired)
            return;
        m_fired = true;
        emit done();
    }

signals:
    void done();

private:
    bool m_fired = false;
};

// Awaits `shot`, then lets it go, unless its owner has taken it down already.
inline QCoro::Task<> awaitAndRelease(QPointer<OneShot> shot) {
    if (!shot)
        co_return;
    co_await *shot;
    if (shot)
        shot->deleteLater();
}

// Sleeps for `span`, or less when `owner` ends first: the wait belongs to the owner and ends with
// it at once, so no frame outlives the object it works for.
inline QCoro::Task<> sleepWithin(QPointer<QObject> owner, std::chrono::milliseconds span) {
    if (!owner)
        co_return;
    auto *shot = new OneShot(owner.data());
    // The timer is the shot's own, so nothing of the wait is left behind when the owner goes.
    auto *timer = new QTimer(shot);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, shot, &OneShot::fire);
    timer->start(span);
    auto waiting = awaitAndRelease(shot);
    co_await std::move(waiting);
}
