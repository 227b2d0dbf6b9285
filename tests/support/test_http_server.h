#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

// A small HTTP/1.1 server on loopback for tests. Each path has a behaviour; unknown paths answer
// 404. Every request line is logged ("GET /dict/a.json").
class TestHttpServer : public QObject {
    Q_OBJECT
public:
    enum class Mode {
        Respond,      // status, headers with Content-Length, body
        Chunked,      // status 200, Transfer-Encoding: chunked, no Content-Length
        ResetMidBody, // headers announce the whole body, half of it is sent, then the connection is reset
        Silent,       // the request is read and never answered
        CutShort,     // headers announce the whole body, half of it is sent, then an orderly close
        Drip,         // the whole answer, a few bytes at a time with a pause between them
        Overlong,     // headers announce the body, and ten times as much is sent
    };

    struct Route {
        Mode mode = Mode::Respond;
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
    };

    explicit TestHttpServer(QObject *parent = nullptr);
    ~TestHttpServer() override;

    bool start();
    // Stops listening and drops every open connection.
    void stop();
    [[nodiscard]] quint16 port() const { return m_port; }
    [[nodiscard]] QString baseUrl() const;
    [[nodiscard]] QString url(const QString &path) const { return baseUrl() + path; }

    void setRoute(const QString &path, const Route &route) { m_routes.insert(path, route); }
    void respond(const QString &path, int status, const QByteArray &body,
                 const QByteArray &contentType = "application/json");
    void respondChunked(const QString &path, const QByteArray &body, int chunkSize = 7);
    void resetMidBody(const QString &path, const QByteArray &body);
    void silent(const QString &path);
    // Any mode on a path, answering `body` with status 200.
    void serve(const QString &path, Mode mode, const QByteArray &body,
               const QByteArray &contentType = "application/json") {
        setRoute(path, Route{mode, 200, body, contentType});
    }

    [[nodiscard]] QStringList requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QString &path);

    QTcpServer m_server;
    quint16 m_port = 0;
    QHash<QString, Route> m_routes;
    QHash<QString, int> m_chunkSizes;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QStringList m_requests;
};
