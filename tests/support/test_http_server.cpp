/*
 * Answers HTTP requests with the behaviour set for their path, including broken and slow ones. A
 * new connection gets a buffer in m_pending, which collects bytes until the blank line that ends
 * the request head; the request is then logged and answer() plays the path's route. It all runs on
 * signals and timers, so the thread's event loop must turn for a client to get anything.
 */
#include "test_http_server.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

#include <memory>

namespace {

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Closes with an RST instead of an orderly FIN, as a crashed or cut peer would.
void resetConnection(QTcpSocket *socket) {
    const linger noLinger{1, 0};
    ::setsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &noLinger,
                 sizeof(noLinger));
    socket->abort();
}

} // namespace

TestHttpServer::TestHttpServer(QObject *parent) : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &TestHttpServer::onNewConnection);
}

TestHttpServer::~TestHttpServer() {
    stop();
}

bool TestHttpServer::start() {
    // The port is 0 at first, which lets the system choose a free one. It is kept from then on, so
    // a start() after a stop() asks for the same port and the URLs already handed out stay valid.
    if (!m_server.listen(QHostAddress::LocalHost, m_port))
        return false;
    m_port = m_server.serverPort();
    return true;
}

void TestHttpServer::stop() {
    m_server.close();
    // A copy of the keys, because abort() emits disconnected, whose handler removes the socket
    // from m_pending during the loop.
    const auto sockets = m_pending.keys();
    for (QTcpSocket *socket : sockets) {
        socket->abort();
        socket->deleteLater();
    }
    m_pending.clear();
}

QString TestHttpServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void TestHttpServer::respond(const QString &path, int status, const QByteArray &body,
                             const QByteArray &contentType) {
    setRoute(path, Route{Mode::Respond, status, body, contentType});
}

void TestHttpServer::respondChunked(const QString &path, const QByteArray &body, int chunkSize) {
    setRoute(path, Route{Mode::Chunked, 200, body, "application/json"});
    // At least 1, as a step of 0 would keep the loop in answer() from ever advancing.
    m_chunkSizes.insert(path, qMax(1, chunkSize));
}

void TestHttpServer::resetMidBody(const QString &path, const QByteArray &body) {
    setRoute(path, Route{Mode::ResetMidBody, 200, body, "application/json"});
}

void TestHttpServer::silent(const QString &path) {
    // The status 0 is never sent: answer() returns for this mode before it writes.
    setRoute(path, Route{Mode::Silent, 0, {}, {}});
}

void TestHttpServer::onNewConnection() {
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        m_pending.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
    }
}

void TestHttpServer::onReadyRead(QTcpSocket *socket) {
    // The head may arrive in several reads, so the bytes are gathered per socket. The reference
    // must not be used after abort() or answer(), since a disconnect removes the entry.
    QByteArray &buffer = m_pending[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QByteArray requestLine = buffer.left(buffer.indexOf("\r\n"));
    buffer.clear();
    const QList<QByteArray> parts = requestLine.split(' ');
    if (parts.size() < 2) {
        socket->abort();
        return;
    }
    // "GET /a.json HTTP/1.1" is logged as "GET /a.json". The path is looked up as sent, so a query
    // string counts as part of it.
    m_requests.append(QString::fromLatin1(parts[0] + ' ' + parts[1]));
    answer(socket, QString::fromLatin1(parts[1]));
}

void TestHttpServer::answer(QTcpSocket *socket, const QString &path) {
    const auto it = m_routes.constFind(path);
    const Route route = it != m_routes.cend() ? *it : Route{Mode::Respond, 404, "not found", "text/plain"};

    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reasonPhrase(route.status) +
                      "\r\nContent-Type: " + route.contentType + "\r\nConnection: close\r\n";
    switch (route.mode) {
    case Mode::Silent:
        // The socket stays open until the client gives up or stop() drops it.
        return;
    case Mode::Respond:
        socket->write(head + "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n\r\n" +
                      route.body);
        // Closes only after the written bytes have gone out, so the answer arrives whole.
        socket->disconnectFromHost();
        return;
    case Mode::ResetMidBody: {
        socket->write(head + "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n\r\n" +
                      route.body.left(route.body.size() / 2));
        socket->flush();
        // Give the first half time to reach the client before the reset drops what is in flight.
        QPointer<QTcpSocket> guard(socket);
        // The client may hang up within these 100 ms and the socket be deleted; the guard is null
        // then.
        QTimer::singleShot(100, this, [guard] {
            if (guard)
                resetConnection(guard);
        });
        return;
    }
    case Mode::CutShort:
        socket->write(head + "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n\r\n" +
                      route.body.left(route.body.size() / 2));
        socket->disconnectFromHost();
        return;
    case Mode::Overlong: {
        // Starts as one copy and gains nine, while Content-Length tells of one.
        QByteArray tenfold = route.body;
        for (int copy = 1; copy < 10; ++copy)
            tenfold += route.body;
        socket->write(head + "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n\r\n" + tenfold);
        socket->disconnectFromHost();
        return;
    }
    case Mode::Drip: {
        // Forty pieces or more, 10 ms apart: slow, yet never so slow that a stall timeout fires.
        auto rest = std::make_shared<QByteArray>(
            head + "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n\r\n" + route.body);
        // An answer of 8000 bytes, head included, goes out as forty pieces of 200 in about 0.4 s.
        const qsizetype piece = qMax<qsizetype>(16, rest->size() / 40);
        // A child of the socket, so the dripping ends with the connection if the client leaves
        // early.
        auto *drip = new QTimer(socket);
        connect(drip, &QTimer::timeout, socket, [socket, drip, rest, piece] {
            socket->write(rest->left(piece));
            rest->remove(0, piece);
            if (rest->isEmpty()) {
                drip->stop();
                socket->disconnectFromHost();
            }
        });
        drip->start(10);
        return;
    }
    case Mode::Chunked: {
        socket->write(head + "Transfer-Encoding: chunked\r\n\r\n");
        // The 7 serves routes set through serve() or setRoute(), which store no chunk size.
        const int size = m_chunkSizes.value(path, 7);
        QByteArray chunks;
        for (qsizetype at = 0; at < route.body.size(); at += size) {
            const QByteArray piece = route.body.mid(at, size);
            // The size line is hexadecimal: a piece of 4096 bytes is announced as "1000". A body
            // of 20 bytes in sevens gives 7, 7 and 6, and the zero chunk written below ends it.
            chunks += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
        }
        socket->write(chunks + "0\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    }
}
