#include "online/Download.h"

#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace tessaly {

namespace {

RuntimeError httpError(int status, const QByteArray& reason)
{
    return {status, reason.isEmpty() ? QStringLiteral("HTTP error") : QString::fromLatin1(reason)};
}

RuntimeError networkError(QNetworkReply::NetworkError code)
{
    switch (code) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
        return RuntimeError::of(Err::CannotConnect);
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return RuntimeError::of(Err::TimedOut);
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::InsecureRedirectError:
        return RuntimeError::of(Err::AddressRefused);
    case QNetworkReply::TooManyRedirectsError:
        return RuntimeError::of(Err::TooManyRedirects);
    default:
        return RuntimeError::of(Err::TransferCut);
    }
}

// A length header given twice with different values (Qt joins them with commas), or one that is no
// number, confirms nothing.
std::optional<qint64> declaredLength(const QByteArray& header)
{
    qint64 length = -1;
    for (const QByteArray& part : header.split(',')) {
        bool ok = false;
        const qint64 value = part.trimmed().toLongLong(&ok);
        if (!ok || value < 0 || (length >= 0 && value != length))
            return std::nullopt;
        length = value;
    }
    return length;
}

constexpr qint64 DeadlineBaseMs = 60000;
constexpr qint64 SlowLineBytesPerSecond = 32 * 1024;

} // namespace

Download::Download(QObject* parent)
    : QObject(parent)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { fail(RuntimeError::of(Err::TimedOut)); });
}

Download::~Download()
{
    release();
}

void Download::setIdleTimeout(int milliseconds)
{
    m_idleMs = milliseconds;
}

void Download::setDeadline(int milliseconds)
{
    m_deadlineMs = milliseconds;
}

qint64 Download::deadlineFor(qint64 sizeLimit)
{
    return DeadlineBaseMs + sizeLimit * 1000 / SlowLineBytesPerSecond;
}

void Download::setBodyCheck(std::function<std::optional<RuntimeError>(const QByteArray&)> check)
{
    m_check = std::move(check);
}

bool Download::isWebAddress(const QUrl& address)
{
    return address.isValid() && !address.host().isEmpty() &&
           (address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https"));
}

void Download::start(const QUrl& address, const QString& target, qint64 sizeLimit)
{
    release();
    m_limit = sizeLimit;
    m_received = 0;
    m_total = -1;
    m_body.clear();
    if (!isWebAddress(address))
        return failLater(RuntimeError::of(Err::AddressRefused));
    m_target = target;
    m_file = std::make_unique<QTemporaryFile>(target + QStringLiteral(".XXXXXX"));
    if (!m_file->open()) {
        m_file.reset();
        return failLater(RuntimeError::of(Err::PathFileAccess));
    }
    QNetworkRequest request(address);
    // Qt would ask for gzip itself, and it takes a compressed stream that stops early for a whole one.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaxRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setTransferTimeout(m_idleMs);
    if (!m_userAgent.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    m_retryAfter = -1;
    m_reply = m_network.get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &Download::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &Download::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &Download::onFinished);
    connect(m_reply, &QNetworkReply::redirected, this, &Download::onRedirected);
    m_visited = {address};
    m_deadline.start(int(std::min<qint64>(m_deadlineMs.value_or(deadlineFor(sizeLimit)),
                                          std::numeric_limits<int>::max())));
}

void Download::abort()
{
    release();
}

int Download::status() const
{
    return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

void Download::onRedirected(const QUrl& address)
{
    if (!isWebAddress(address))
        return fail(RuntimeError::of(Err::AddressRefused));
    // A loop is known at its first return; Qt itself may end one as an answer of no status.
    if (m_visited.contains(address) || m_visited.size() > MaxRedirects)
        return fail(RuntimeError::of(Err::TooManyRedirects));
    m_visited.insert(address);
    emit m_reply->redirectAllowed();
}

void Download::onMetaData()
{
    const int code = status();
    if (code < 200 || (code >= 300 && code < 400))
        return; // an interim answer, or a redirect, which onRedirected decides
    if (code != 200) {
        // Only the seconds form; a date would need a clock that agrees with the server's.
        bool seconds = false;
        const int wait = m_reply->rawHeader("Retry-After").trimmed().toInt(&seconds);
        m_retryAfter = seconds && wait >= 0 ? wait : -1;
        return fail(httpError(code, m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray()));
    }
    // The body is whole when it reaches the one length given, or when its chunks end with their end
    // mark (Qt reports a chunked body that stops early). A compressed one was not asked for.
    const QByteArray encoding = m_reply->rawHeader("Content-Encoding").trimmed().toLower();
    const bool chunked = m_reply->rawHeader("Transfer-Encoding").toLower().contains("chunked");
    const bool lengthGiven = m_reply->hasRawHeader("Content-Length");
    const std::optional<qint64> length =
        lengthGiven ? declaredLength(m_reply->rawHeader("Content-Length")) : std::optional<qint64>(-1);
    if ((!encoding.isEmpty() && encoding != "identity") || chunked == lengthGiven || !length)
        return fail(RuntimeError::of(Err::LengthUnconfirmed));
    m_total = *length;
    if (m_total > m_limit)
        return fail(RuntimeError::of(Err::TooLarge));
    emit progress(0, m_total);
}

void Download::onReadyRead()
{
    if (!m_reply)
        return;
    const int code = status();
    const QByteArray chunk = m_reply->readAll();
    if (code != 200)
        return; // body of a redirect
    m_received += chunk.size();
    if (m_received > m_limit || (m_total >= 0 && m_received > m_total))
        return fail(RuntimeError::of(Err::TooLarge));
    if (m_file->write(chunk) != chunk.size())
        return fail(RuntimeError::of(Err::PathFileAccess));
    if (m_check)
        m_body += chunk;
    emit progress(m_received, m_total);
}

void Download::onFinished()
{
    if (!m_reply)
        return;
    onReadyRead();
    if (!m_reply)
        return;
    // The transfer time-out cancels the reply; nothing else cancels one that is still listened to.
    if (m_reply->error() == QNetworkReply::OperationCanceledError)
        return fail(RuntimeError::of(Err::TimedOut));
    const int code = status();
    if (m_reply->error() == QNetworkReply::TooManyRedirectsError)
        return fail(RuntimeError::of(Err::TooManyRedirects));
    // A redirect that ends the transfer is one Qt would not follow to a web address.
    if (code >= 300 && code < 400 && m_reply->hasRawHeader("Location"))
        return fail(RuntimeError::of(Err::AddressRefused));
    // An interim status is no answer: the connection ended before one came.
    if (code > 0 && code < 200)
        return fail(RuntimeError::of(Err::TransferCut));
    if (code != 0 && code != 200)
        return fail(httpError(code, m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray()));
    if (m_reply->error() != QNetworkReply::NoError)
        return fail(networkError(m_reply->error()));
    if (code == 0 || (m_total >= 0 && m_received != m_total))
        return fail(RuntimeError::of(Err::TransferCut));
    if (m_check) {
        if (const std::optional<RuntimeError> damage = m_check(m_body))
            return fail(*damage);
    }
    m_file->close();
    if (m_file->error() != QFileDevice::NoError ||
        std::rename(QFile::encodeName(m_file->fileName()).constData(), QFile::encodeName(m_target).constData()) != 0)
        return fail(RuntimeError::of(Err::PathFileAccess));
    m_file->setAutoRemove(false);
    m_file.reset();
    release();
    emit finished();
}

void Download::fail(const RuntimeError& error)
{
    release();
    emit failed(error);
}

void Download::failLater(const RuntimeError& error)
{
    m_pendingFailure = true;
    QMetaObject::invokeMethod(
        this,
        [this, error] {
            if (!m_pendingFailure)
                return; // dropped by a new start or an abort
            m_pendingFailure = false;
            emit failed(error);
        },
        Qt::QueuedConnection);
}

void Download::release()
{
    m_pendingFailure = false;
    m_deadline.stop();
    m_body.clear();
    if (QNetworkReply* reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        // Not from inside the reply's own signal: the reply finishes its call first.
        QMetaObject::invokeMethod(
            reply,
            [reply] {
                reply->abort();
                reply->deleteLater();
            },
            Qt::QueuedConnection);
    }
    m_file.reset();
}

} // namespace tessaly
