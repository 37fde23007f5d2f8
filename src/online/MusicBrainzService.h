#pragma once

#include "base/RuntimeError.h"
#include "online/Download.h"
#include "online/Release.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace tessaly {

// The music database and its cover-art archive, asked as their rules demand: a User-Agent that
// names the program and where to reach its makers, one request at a time, a second between the
// end of one database request and the start of the next, a 503 answered by waiting as long as
// Retry-After says (or longer each time) and asking again, and every answer kept on disk for a day
// so asking again costs the service nothing. Each answer arrives through its callback, never from
// inside the call that asked; a cancel drops every waiting and running request without a call.
class MusicBrainzService : public QObject {
    Q_OBJECT
public:
    static constexpr int SpacingMs = 1000;
    static constexpr int MostRetries = 3;
    static constexpr int LongestWaitSeconds = 120;
    static constexpr qint64 CacheSeconds = 24 * 3600;
    static constexpr qint64 AnswerLimit = 8LL * 1024 * 1024;
    // A cover scan of 1,200 dpi is rarely above 20 MB.
    static constexpr qint64 PictureLimit = 64LL * 1024 * 1024;

    template <class T>
    struct Reply {
        std::function<void(const T&)> done;
        std::function<void(const RuntimeError&)> failed;
    };

    MusicBrainzService(const QUrl& database, const QUrl& coverArt, const QString& cacheFolder, QObject* parent = nullptr);

    static QByteArray userAgent();
    void setIdleTimeout(int milliseconds) { m_download.setIdleTimeout(milliseconds); }

    // A search of releases: words such as "artist album", or a barcode of 8 to 14 digits.
    void search(const QString& words, Reply<std::vector<ReleaseSummary>> reply);
    void release(const QString& id, Reply<Release> reply);
    // The releases that hold a disc of this disc ID.
    void disc(const QString& discId, Reply<std::vector<ReleaseSummary>> reply);
    // A release without any art answers with an empty ReleaseArt, not a failure.
    void art(const QString& releaseId, Reply<ReleaseArt> reply);
    // A picture, decoded as a picture file opened from disk is. It decodes on another thread, so the
    // next transfer runs meanwhile and a large scan does not hold up the window.
    void picture(const QUrl& address, Reply<QImage> reply);
    void cancel();
    bool busy() const { return !m_jobs.empty() || m_running || m_decoding > 0; }

    // The query the database takes for what a user typed.
    static QString query(const QString& words);
    // Where the answer from this address is kept on disk once it has arrived.
    QString cacheFile(const QUrl& address) const;

signals:
    // Of the running transfer; total is -1 when the server names no length.
    void progress(qint64 received, qint64 total);

private:
    struct Job {
        QUrl address;
        QString target;
        qint64 limit;
        bool database;
        std::function<void(const std::optional<RuntimeError>&)> finish;
        int tries = 0;
    };
    void fetch(const QUrl& address, qint64 limit, bool database, std::function<void(const std::optional<RuntimeError>&)> finish);
    template <class T>
    void fetchAnswer(const QUrl& address, Reply<T> reply, std::function<T(const QByteArray&)> read);
    void decode(const QString& file, Reply<QImage> reply);
    void next();
    void started();
    void ended(const std::optional<RuntimeError>& error);

    QUrl m_database;
    QUrl m_coverArt;
    QDir m_cache;
    Download m_download;
    std::deque<Job> m_jobs;
    std::optional<Job> m_running;
    QTimer m_wait;
    QElapsedTimer m_sinceDatabase; // since the last database request ended; invalid before the first
    int m_decoding = 0;
    int m_generation = 0; // pictures decoded before the last cancel are passed over
};

} // namespace tessaly
