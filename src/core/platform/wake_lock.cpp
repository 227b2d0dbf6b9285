/*
 * Asks the session bus to inhibit the screen saver and keeps the returned cookie, which a later
 * UnInhibit call needs. The request is asynchronous, so m_held records at once what the caller
 * wants, while m_cookie is filled when the reply arrives. A release in between finds no cookie to
 * return; the reply handler then hands it straight back.
 */
#include "core/platform/wake_lock.h"

#include "core/ext/logging.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>
#include <QPointer>

namespace {
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");

bool busAvailable() {
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        static bool said = false;
        if (!said)
            qCDebug(lcPlatform) << "WakeLock: no session bus, the screen may go dark";
        said = true;
        return false;
    }
    return true;
}

void sendUnInhibit(quint32 cookie) {
    auto msg = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("UnInhibit"));
    msg << cookie;
    QDBusConnection::sessionBus().asyncCall(msg);
}
} // namespace

WakeLock::WakeLock(QObject *parent) : QObject(parent) {}

WakeLock::~WakeLock() {
    release();
}

void WakeLock::acquire() {
    if (m_held)
        return;
    // Set even without a bus, so isHeld() tells what was asked for.
    m_held = true;
    if (!busAvailable())
        return;
    auto msg = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Inhibit"));
    msg << QStringLiteral("Wordlane") << QStringLiteral("Playing cards");
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(msg), this);
    // Ties a reply to its own request: after acquire, release, acquire, the first reply finds
    // m_held true but m_generation at 2, so its cookie is given back instead of stored.
    const int generation = ++m_generation;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        QDBusPendingReply<quint32> reply = *watcher;
        if (reply.isError()) {
            qCDebug(lcPlatform) << "WakeLock: the screen saver refused:" << reply.error().message();
            return;
        }
        if (m_held && generation == m_generation)
            m_cookie = reply.value();
        else
            sendUnInhibit(reply.value()); // released while the request was on its way
    });
}

void WakeLock::release() {
    if (!m_held)
        return;
    m_held = false;
    if (m_cookie) {
        sendUnInhibit(*m_cookie);
        m_cookie.reset();
    }
}
