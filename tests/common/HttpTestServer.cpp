/*
 * Serves canned HTTP replies on a localhost port so download code can be tested against normal and
 * broken servers. Each accepted socket collects bytes until the blank line ending the headers, and
 * answer then handles it once. answer records the request, picks a reply from the per-path queue,
 * the fixed table or a 404, and writes a head and body shaped by the reply's Kind. Trickle and
 * Endless replies go on writing from timers owned by the socket. Sockets are children of the
 * server and are deleted once they disconnect.
 */
#include "HttpTestServer.h"

#include <QProcess>
#include <QTcpSocket>
#include <QTimer>

namespace tessaly::test {

namespace {

// Codes without their own phrase get the generic "Status", which still forms a valid status line.
QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Runs the gzip program: -c writes to standard output, and -n leaves out the name and time stamp
// so equal input gives equal bytes.
QByteArray gzip(const QByteArray& bytes)
{
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-c"), QStringLiteral("-n")});
    gzip.write(bytes);
    gzip.closeWriteChannel();
    gzip.waitForFinished(30000);
    return gzip.readAllStandardOutput();
}

// Splits the body into 1000-byte chunks, each preceded by its size in hex. For example, 2500 bytes
// become chunks of 3e8, 3e8 and 1f4, followed by the zero-size end mark. An empty body yields only
// the end mark.
QByteArray chunked(const QByteArray& body)
{
    constexpr qsizetype ChunkSize = 1000;
    QByteArray out;
    for (qsizetype at = 0; at < body.size(); at += ChunkSize) {
        const QByteArray chunk = body.mid(at, ChunkSize);
        out += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    }
    return out + "0\r\n\r\n";
}

} // namespace

// The clock starts first so arrival times count from construction. Listening with no port lets the
// system pick a free one, and a failure to listen stops the test run.
HttpTestServer::HttpTestServer()
{
    m_clock.start();
    if (!m_server.listen(QHostAddress::LocalHost))
        qFatal("test HTTP server cannot listen: %s", qPrintable(m_server.errorString()));
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // Takes every pending connection, since one newConnection signal may stand for several.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void HttpTestServer::serve(const QByteArray& path, const Reply& reply)
{
    m_replies.insert(path, reply);
}

void HttpTestServer::serveInTurn(const QByteArray& path, const QList<Reply>& replies)
{
    m_inTurn.insert(path, replies);
}

void HttpTestServer::redirect(const QByteArray& path, const QByteArray& location)
{
    serve(path, Reply{302, QByteArray(), Kind::Normal, -1, {{"Location", location}}});
}

QUrl HttpTestServer::url(const QByteArray& path) const
{
    return QUrl(base() + QString::fromLatin1(path));
}

QString HttpTestServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

// Binds a free port and closes it again, so the returned address has no listener and connections
// to it are refused.
QUrl HttpTestServer::refusingUrl(const QByteArray& path)
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port) + QString::fromLatin1(path));
}

void HttpTestServer::answer(QTcpSocket* socket)
{
    // Only one reply per connection: once answered, any further bytes on the socket are ignored.
    if (socket->property("answered").toBool())
        return;
    // Headers may arrive over several reads, so the bytes so far are kept on the socket until the
    // blank line appears.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    socket->setProperty("answered", true);
    // The second word of the request line is the path, including any query.
    const QByteArray path = request.split(' ').value(1);
    ++m_requests[path];
    m_lastRequests.insert(path, request.left(request.indexOf("\r\n\r\n")));
    m_arrivals.append({path, m_clock.elapsed(), m_lastRequests.value(path)});
    const QByteArray bare = path.left(path.indexOf('?'));
    // An exact path with its own answer wins; otherwise the path without its query is looked up.
    const QByteArray key = m_replies.contains(path) || m_inTurn.contains(path) ? path : bare;
    QList<Reply>& turns = m_inTurn[key];
    // A queue with more than one reply gives up its first, a single remaining reply is reused, and
    // no queue falls back to the fixed table or a 404. The lookup above creates an empty queue,
    // which the next lines remove again.
    const Reply reply = turns.size() > 1 ? turns.takeFirst()
                        : turns.size() == 1 ? turns.first()
                                            : m_replies.value(key, Reply{404, "no such file"});
    if (turns.isEmpty())
        m_inTurn.remove(key);
    // A silent reply leaves the connection open and writes nothing.
    if (reply.kind == Kind::Silent)
        return;

    QByteArray body = reply.body;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
    switch (reply.kind) {
    case Kind::Normal:
    case Kind::Trickle: head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n"; break;
    case Kind::CutShort: head += "Content-Length: " + QByteArray::number(reply.claimedLength) + "\r\n"; break;
    case Kind::TwoLengths:
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\nContent-Length: " +
                QByteArray::number(reply.claimedLength) + "\r\n";
        break;
    case Kind::Endless: head += "Transfer-Encoding: chunked\r\n"; break;
    case Kind::Chunked:
    case Kind::ChunkedCut:
        head += "Transfer-Encoding: chunked\r\n";
        body = chunked(body);
        if (reply.kind == Kind::ChunkedCut)
            body.truncate(body.size() / 2);
        break;
    case Kind::GzipCut:
    case Kind::GzipCutWithLength:
        body = gzip(body);
        head += "Content-Encoding: gzip\r\n";
        if (reply.kind == Kind::GzipCutWithLength)
            head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        // The cut leaves a compressed stream that cannot be fully inflated, even when the header
        // promised the whole length.
        body.truncate(body.size() / 2);
        break;
    // NoLength gets no length header; its body ends when the connection is closed below.
    default: break;
    }
    // Extra headers follow the ones the kind adds, so a TwoLengths-like clash or a Location can be
    // added freely.
    for (const auto& [name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (reply.kind == Kind::Trickle) {
        auto* pump = new QTimer(socket);
        // Sends one byte per tick, keeping its count in the lambda. The timer belongs to the
        // socket, so it stops when the socket is deleted.
        connect(pump, &QTimer::timeout, socket, [socket, body, sent = qsizetype(0)]() mutable {
            if (sent < body.size())
                socket->write(body.mid(sent++, 1));
        });
        pump->start(TrickleMs);
        return;
    }
    if (reply.kind == Kind::Endless) {
        // "10000" is hex for 65536, the size of the block of x's. Writing only while fewer than
        // four blocks are queued keeps memory bounded however long the client reads.
        const QByteArray block = "10000\r\n" + QByteArray(64 * 1024, 'x') + "\r\n";
        auto* pump = new QTimer(socket);
        connect(pump, &QTimer::timeout, socket, [socket, block] {
            if (socket->bytesToWrite() < 4 * block.size())
                socket->write(block);
        });
        pump->start(1);
        return;
    }
    // Closing after the body ends NoLength and CutShort replies. Bytes already written are sent
    // before the connection closes.
    socket->write(body);
    socket->disconnectFromHost();
}

} // namespace tessaly::test
