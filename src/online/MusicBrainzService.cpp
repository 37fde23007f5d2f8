/*
 * Sends requests to the music database and the cover-art archive one at a time from a queue,
 * downloads each answer into a cache file named by the SHA-1 of its address, and then reads that
 * file. fetch() either answers from a fresh cache file on the next event-loop turn or queues a
 * Job. next() arms m_wait, and its timeout calls started(), which hands the front job to
 * m_download. Download's finished and failed signals reach ended(), which records database timing,
 * requeues busy answers, arms the next wait and then calls the job's finish. fetchAnswer() parses
 * the cached text with an answer reader, picture() decodes the file on the thread pool, and
 * cancel() clears everything and raises m_generation so that late decodes are ignored.
 */
#include "online/MusicBrainzService.h"

#include "base/Version.h"
#include "imaging/PictureFile.h"
#include "online/MusicBrainzAnswer.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPromise>
#include <QRegularExpression>
#include <QThreadPool>
#include <QUrlQuery>

namespace tessaly {

namespace {

// The worker catches a load error and carries it back in this value, next to the picture, through
// the future.
struct DecodedPicture {
    QImage picture;
    std::optional<RuntimeError> error;
};

} // namespace

MusicBrainzService::MusicBrainzService(const QUrl& database, const QUrl& coverArt, const QString& cacheFolder,
                                       QObject* parent)
    : QObject(parent)
    , m_database(database)
    , m_coverArt(coverArt)
    , m_cache(cacheFolder)
{
    // Creates the cache folder when it is missing, so downloads have somewhere to be written.
    m_cache.mkpath(QStringLiteral("."));
    m_download.setUserAgent(userAgent());
    m_wait.setSingleShot(true);
    // A coarse timer may fire a little early, and a second means at least a second.
    m_wait.setTimerType(Qt::PreciseTimer);
    // Every queued job starts only from this timeout, even with a zero delay, so a download never
    // begins inside the call that asked for it.
    connect(&m_wait, &QTimer::timeout, this, &MusicBrainzService::started);
    connect(&m_download, &Download::progress, this, &MusicBrainzService::progress);
    connect(&m_download, &Download::finished, this, [this] { ended(std::nullopt); });
    connect(&m_download, &Download::failed, this, [this](const RuntimeError& e) { ended(e); });
}

QByteArray MusicBrainzService::userAgent()
{
    return QStringLiteral("Tessaly/%1 ( %2 )").arg(Version::text(), QLatin1String(Version::WebAddress)).toUtf8();
}

QString MusicBrainzService::query(const QString& words)
{
    const QString trimmed = words.simplified();
    // Only 8 to 14 digits with nothing else qualify, after the spaces are simplified.
    // "5099902894225" becomes "barcode:5099902894225", while "0123 4567" keeps its inner space and
    // is treated as words.
    static const QRegularExpression barcode(QStringLiteral("^\\d{8,14}$"));
    if (barcode.match(trimmed).hasMatch())
        return QStringLiteral("barcode:") + trimmed;
    // Words as they are, with the characters of the query language taken literally.
    static const QRegularExpression special(QStringLiteral("([+\\-&|!(){}\\[\\]^\"~*?:\\\\/])"));
    QString escaped = trimmed;
    // Each special character gets a backslash in front of it, so "AC/DC" becomes "AC\/DC".
    escaped.replace(special, QStringLiteral("\\\\1"));
    return escaped;
}

void MusicBrainzService::search(const QString& words, Reply<std::vector<ReleaseSummary>> reply)
{
    QUrl address = m_database.resolved(QUrl(QStringLiteral("/ws/2/release")));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("query"), QString::fromLatin1(QUrl::toPercentEncoding(query(words))));
    q.addQueryItem(QStringLiteral("fmt"), QStringLiteral("json"));
    // A search returns at most 25 releases.
    q.addQueryItem(QStringLiteral("limit"), QStringLiteral("25"));
    address.setQuery(q);
    fetchAnswer<std::vector<ReleaseSummary>>(address, std::move(reply), &MusicBrainzAnswer::searchResults);
}

void MusicBrainzService::release(const QString& id, Reply<Release> reply)
{
    // The id is percent-encoded so that it stays a single path segment whatever it contains.
    QUrl address = m_database.resolved(QUrl(QStringLiteral("/ws/2/release/") + QString::fromLatin1(QUrl::toPercentEncoding(id))));
    address.setQuery(QStringLiteral("inc=recordings+artist-credits&fmt=json"));
    fetchAnswer<Release>(address, std::move(reply), &MusicBrainzAnswer::release);
}

void MusicBrainzService::disc(const QString& discId, Reply<std::vector<ReleaseSummary>> reply)
{
    QUrl address = m_database.resolved(QUrl(QStringLiteral("/ws/2/discid/") + QString::fromLatin1(QUrl::toPercentEncoding(discId))));
    address.setQuery(QStringLiteral("fmt=json&inc=recordings+artist-credits"));
    fetchAnswer<std::vector<ReleaseSummary>>(address, std::move(reply), &MusicBrainzAnswer::searchResults);
}

void MusicBrainzService::art(const QString& releaseId, Reply<ReleaseArt> reply)
{
    const QUrl address = m_coverArt.resolved(QUrl(QStringLiteral("/release/") + QString::fromLatin1(QUrl::toPercentEncoding(releaseId))));
    // The archive answers 404 for a release it holds nothing of.
    auto failed = reply.failed;
    // The 404 case is turned into a successful empty answer; every other error still goes to the
    // caller's own failed.
    reply.failed = [done = reply.done, failed](const RuntimeError& e) {
        if (e.number == 404)
            done(ReleaseArt{});
        else
            failed(e);
    };
    fetchAnswer<ReleaseArt>(address, std::move(reply), &MusicBrainzAnswer::art);
}

void MusicBrainzService::picture(const QUrl& address, Reply<QImage> reply)
{
    // Picture requests are never counted as database requests, so the one-second spacing does not
    // apply to them, and they use the larger PictureLimit.
    fetch(address, PictureLimit, false, [this, address, reply = std::move(reply)](const std::optional<RuntimeError>& error) {
        if (error)
            return reply.failed(*error);
        decode(cacheFile(address), reply);
    });
}

void MusicBrainzService::decode(const QString& file, Reply<QImage> reply)
{
    // The worker holds the promise alone: a service destroyed meanwhile takes its watcher along and
    // hears nothing.
    auto promise = std::make_shared<QPromise<DecodedPicture>>();
    // The watcher is parented to the service, so it is deleted along with the service.
    auto* watcher = new QFutureWatcher<DecodedPicture>(this);
    // This counter keeps busy() true until the decoded picture has been handed over.
    ++m_decoding;
    // The generation is captured at the start. If cancel() changes it, the watcher is still
    // deleted, but m_decoding is left alone (cancel already reset it) and no reply is made.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation = m_generation, reply = std::move(reply)] {
        watcher->deleteLater();
        if (generation != m_generation)
            return;
        --m_decoding;
        const DecodedPicture decoded = watcher->result();
        if (decoded.error)
            reply.failed(*decoded.error);
        else
            reply.done(decoded.picture);
    });
    watcher->setFuture(promise->future());
    // The worker captures only the promise and the file path, never this.
    QThreadPool::globalInstance()->start([promise, file] {
        promise->start();
        DecodedPicture decoded;
        try {
            decoded.picture = PictureFile::load(file);
        } catch (const RuntimeError& e) {
            // A file that is no picture would be handed out again from the cache.
            QFile::remove(file);
            decoded.error = e;
        }
        // The result is added before finish(), so the watcher's finished handler finds it.
        promise->addResult(std::move(decoded));
        promise->finish();
    });
}

template <class T>
void MusicBrainzService::fetchAnswer(const QUrl& address, Reply<T> reply, std::function<T(const QByteArray&)> read)
{
    // Only requests to the database's own host and port are spaced by a second; archive requests
    // are spaced only if the archive shares that host and port.
    fetch(address, AnswerLimit, address.host() == m_database.host() && address.port() == m_database.port(),
          [this, address, reply = std::move(reply), read = std::move(read)](const std::optional<RuntimeError>& error) {
              if (error)
                  return reply.failed(*error);
              // The answer is always read from the cache file, whether it was just downloaded or
              // was already fresh on disk.
              QFile file(cacheFile(address));
              try {
                  if (!file.open(QIODevice::ReadOnly))
                      throw RuntimeError{Err::PathFileAccess, file.errorString()};
                  const T value = read(file.readAll());
                  reply.done(value);
              } catch (const RuntimeError& e) {
                  // A file that cannot be read or parsed is removed, so the next request downloads
                  // it again instead of failing for a day.
                  file.remove();
                  reply.failed(e);
              }
          });
}

QString MusicBrainzService::cacheFile(const QUrl& address) const
{
    // The same encoded address always maps to the same 40-hex-digit file name.
    return m_cache.filePath(QString::fromLatin1(
        QCryptographicHash::hash(address.toEncoded(), QCryptographicHash::Sha1).toHex()));
}

void MusicBrainzService::fetch(const QUrl& address, qint64 limit, bool database,
                               std::function<void(const std::optional<RuntimeError>&)> finish)
{
    const QFileInfo cached(cacheFile(address));
    // A cache file younger than CacheSeconds (86,400 s) answers at once. It still answers through
    // a zero-delay timer, so the callback never runs inside the call that asked.
    if (cached.exists() && cached.lastModified().secsTo(QDateTime::currentDateTime()) < CacheSeconds) {
        QTimer::singleShot(0, this, [finish = std::move(finish)] { finish(std::nullopt); });
        return;
    }
    m_jobs.push_back({address, cached.filePath(), limit, database, std::move(finish)});
    next();
}

void MusicBrainzService::next()
{
    // Only one job runs at a time. When a download is running or a wait is armed, ended() or
    // started() picks up the queue later.
    if (m_running || m_wait.isActive() || m_jobs.empty())
        return;
    const Job& job = m_jobs.front();
    // Before the first database request, since counts as SpacingMs, so there is no wait. If the
    // last database request ended 300 ms ago, the next database job waits 700 ms; a non-database
    // job waits 0.
    const qint64 since = m_sinceDatabase.isValid() ? m_sinceDatabase.elapsed() : SpacingMs;
    m_wait.start(job.database && since < SpacingMs ? int(SpacingMs - since) : 0);
}

void MusicBrainzService::started()
{
    if (m_jobs.empty())
        return;
    m_running = std::move(m_jobs.front());
    m_jobs.pop_front();
    // The count rises with each start, so the first attempt has tries equal to 1.
    ++m_running->tries;
    m_download.start(m_running->address, m_running->target, m_running->limit);
}

void MusicBrainzService::ended(const std::optional<RuntimeError>& error)
{
    // A signal that arrives when no job is running, such as one after cancel() has reset
    // m_running, is ignored.
    if (!m_running)
        return;
    Job job = std::move(*m_running);
    m_running.reset();
    if (job.database)
        m_sinceDatabase.start();
    // Retries continue while tries is at most 3, so a job gets at most four attempts.
    if (error && error->number == 503 && job.tries <= MostRetries) {
        // Busy: wait as told, or twice as long each time, then ask again before anything else.
        const int told = m_download.retryAfter();
        // Without a Retry-After, the waits are 2, 4 and 8 seconds for tries 1, 2 and 3. A
        // Retry-After of 300 is capped at 120.
        const int seconds = std::min(told >= 0 ? told : 1 << job.tries, LongestWaitSeconds);
        const int spacing = job.database ? SpacingMs : 0;
        m_jobs.push_front(std::move(job));
        // A database job still waits at least a second even when Retry-After says 0. push_front
        // puts the retried job ahead of the others.
        m_wait.start(std::max(seconds * 1000, spacing));
        return;
    }
    // The wait for the next job is armed before the callback runs, so any request the callback
    // makes joins the queue behind the jobs already waiting.
    next();
    job.finish(error);
}

void MusicBrainzService::cancel()
{
    // Neither the dropped jobs nor the pending decodes call their replies. busy() turns false at
    // once.
    ++m_generation;
    m_decoding = 0;
    m_jobs.clear();
    m_running.reset();
    m_wait.stop();
    m_download.abort();
}

} // namespace tessaly
