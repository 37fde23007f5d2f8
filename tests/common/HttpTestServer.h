#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPair>
#include <QTcpServer>
#include <QUrl>

namespace tessaly::test {

// An HTTP/1.1 server on 127.0.0.1 that answers each path as told, including the ways a real
// server goes wrong.
class HttpTestServer : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        Normal,            // status, Content-Length and the whole body
        NoLength,          // the body, ended by closing the connection
        CutShort,          // a Content-Length of `claimedLength`, then less body and a closed connection
        Silent,            // the request is taken and never answered
        Endless,           // body in chunks, sent until the client gives up
        Chunked,           // the body in chunks, closed by the end mark
        ChunkedCut,        // the first chunks of the body, then a closed connection
        GzipCut,           // the body gzip-compressed whatever was asked for, cut in the middle
        GzipCutWithLength, // the same after a Content-Length of the whole compressed body
        TwoLengths,        // Content-Length headers of the body's size and of `claimedLength`, then the body
        Trickle,           // Content-Length, then one byte of the body every TrickleMs
    };
    static constexpr int TrickleMs = 100;
    struct Reply {
        Reply(int status = 200, QByteArray body = {}, Kind kind = Kind::Normal, qint64 claimedLength = -1,
              QList<QPair<QByteArray, QByteArray>> headers = {})
            : status(status), body(std::move(body)), kind(kind), claimedLength(claimedLength), headers(std::move(headers))
        {
        }
        int status;
        QByteArray body;
        Kind kind;
        qint64 claimedLength;
        QList<QPair<QByteArray, QByteArray>> headers;
    };

    HttpTestServer();

    // A path without a query answers every query of that path that has no answer of its own.
    void serve(const QByteArray& path, const Reply& reply);
    // One answer a request, in turn; the last one stays.
    void serveInTurn(const QByteArray& path, const QList<Reply>& replies);
    void serve(const QByteArray& path, const QByteArray& body) { serve(path, Reply{200, body}); }
    // A redirect to another address.
    void redirect(const QByteArray& path, const QByteArray& location);

    QUrl url(const QByteArray& path) const;
    // "http://127.0.0.1:port", the form the server keys of Settings.ini take.
    QString base() const;
    int requests(const QByteArray& path) const { return m_requests.value(path); }
    // The header lines of the last request for a path.
    QByteArray lastRequest(const QByteArray& path) const { return m_lastRequests.value(path); }

    // Every request in the order it came: its path, the milliseconds since the server started,
    // and its header lines.
    struct Arrival {
        QByteArray path;
        qint64 ms;
        QByteArray request;
    };
    const QList<Arrival>& arrivals() const { return m_arrivals; }

    // An address on which nothing listens.
    static QUrl refusingUrl(const QByteArray& path);

private:
    void answer(class QTcpSocket* socket);

    QTcpServer m_server;
    QHash<QByteArray, Reply> m_replies;
    QHash<QByteArray, QList<Reply>> m_inTurn;
    QList<Arrival> m_arrivals;
    QElapsedTimer m_clock;
    QHash<QByteArray, int> m_requests;
    QHash<QByteArray, QByteArray> m_lastRequests;
};

} // namespace tessaly::test
