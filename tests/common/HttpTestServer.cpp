#include "HttpTestServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace tessaly::test {

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

HttpTestServer::HttpTestServer()
{
    if (!m_server.listen(QHostAddress::LocalHost))
        qFatal("test HTTP server cannot listen: %s", qPrintable(m_server.errorString()));
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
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
    if (socket->property("answered").toBool())
        return;
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    socket->setProperty("answered", true);
    const QByteArray path = request.split(' ').value(1);
    ++m_requests[path];
    const Reply reply = m_replies.value(path, Reply{404, "no such file"});
    if (reply.kind == Kind::Silent)
        return;

    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
    if (reply.kind == Kind::Normal)
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    else if (reply.kind == Kind::CutShort)
        head += "Content-Length: " + QByteArray::number(reply.claimedLength) + "\r\n";
    for (const auto& [name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (reply.kind == Kind::Endless) {
        const QByteArray block(64 * 1024, 'x');
        auto* pump = new QTimer(socket);
        connect(pump, &QTimer::timeout, socket, [socket, block] {
            if (socket->bytesToWrite() < 4 * block.size())
                socket->write(block);
        });
        pump->start(1);
        return;
    }
    socket->write(reply.body);
    socket->disconnectFromHost();
}

} // namespace tessaly::test
