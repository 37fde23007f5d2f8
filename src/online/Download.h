#pragma once

#include "base/RuntimeError.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTemporaryFile>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>


namespace tessaly {

// One GET of an http or https address into a file. The body goes to a temporary file beside the
// target, which replaces the target only when the whole body arrived with status 200: a failed, cut
// or refused transfer leaves the old file as it was. The file is not synced to disk: each download
// is checked where it is used (a list for damage, the installer by its signature, a cached answer
// by reading it), so a crash costs one download again, while a sync costs more than a transfer. The body is asked for as it is (no compression)
// and must arrive whole by a length the server gives, or by chunks that end with their end mark:
// a body the server ends by closing the connection, or of two lengths, cannot be told from a cut one.
class Download : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultIdleTimeout = 30000;
    // Redirects followed before the transfer is given up as a loop.
    static constexpr int MaxRedirects = 10;

    explicit Download(QObject* parent = nullptr);
    ~Download() override;

    // Time without a byte after which the transfer is given up, from the next start on.
    void setIdleTimeout(int milliseconds);
    // Time the whole transfer may take, from the next start on. By default a minute and what the size
    // limit takes at a slow line's rate, so a server sending a byte now and then cannot hold it forever.
    void setDeadline(int milliseconds);
    static qint64 deadlineFor(qint64 sizeLimit);
    // A look at the complete body before it replaces the target; an error keeps the target as it
    // was. The body is then also kept in memory, so only for small files.
    void setBodyCheck(std::function<std::optional<RuntimeError>(const QByteArray& body)> check);
    // Sent with every request from the next start on; services that want to know who asks block
    // anonymous agents.
    void setUserAgent(const QByteArray& agent) { m_userAgent = agent; }
    // Seconds the server asked to wait with its last refusal (Retry-After), -1 when it named none.
    int retryAfter() const { return m_retryAfter; }

    // Drops a running transfer first. The outcome comes as finished() or failed(), never from
    // inside start().
    void start(const QUrl& address, const QString& target, qint64 sizeLimit);
    void abort();
    bool isRunning() const { return m_reply != nullptr || m_pendingFailure; }

    static bool isWebAddress(const QUrl& address);

signals:
    // total is -1 when the server names no length.
    void progress(qint64 received, qint64 total);
    void finished();
    void failed(const RuntimeError& error);

private:
    void onMetaData();
    void onReadyRead();
    void onFinished();
    void onRedirected(const QUrl& address);
    int status() const;
    void fail(const RuntimeError& error);
    void release();
    void failLater(const RuntimeError& error);

    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QTemporaryFile> m_file;
    QString m_target;
    int m_idleMs = DefaultIdleTimeout;
    QTimer m_deadline;
    std::optional<int> m_deadlineMs;
    QSet<QUrl> m_visited; // the address asked for and every redirect's
    std::function<std::optional<RuntimeError>(const QByteArray&)> m_check;
    QByteArray m_body;
    qint64 m_limit = 0;
    QByteArray m_userAgent;
    int m_retryAfter = -1;
    qint64 m_received = 0;
    qint64 m_total = -1;
    bool m_pendingFailure = false;
};

} // namespace tessaly
