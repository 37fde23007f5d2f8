#pragma once

#include "EncodedPicture.h"
#include "HttpTestServer.h"
#include "MusicBrainzFixtures.h"
#include "SolidPicture.h"
#include "online/MusicBrainzService.h"

#include <QStringList>

#include <memory>

namespace tessaly::test {

// The music database and its cover-art archive on a local server, answering with fixtures in their
// documented shapes: a search, the release of its best result with four tracks, that release's art
// listing with front, back and thumbnails, and the pictures.
struct MusicServer {
    static constexpr const char* Id = FixtureReleaseId;
    static inline const QImage Front = solidPicture(1200, 1200, Qt::red);
    static inline const QImage Back = solidPicture(1200, 900, Qt::blue);

    HttpTestServer server;

    MusicServer()
    {
        serveMusicBrainz(server, frontBytes(), backBytes());
        server.serve("/img/front-250.jpg", encoded(solidPicture(250, 250, Qt::red), "JPEG"));
    }

    static QByteArray frontBytes() { return encoded(Front, "JPEG"); }
    static QByteArray backBytes() { return encoded(Back, "PNG"); }

    QByteArray fixture(const char* name) const { return musicBrainzFixture(server, name); }
    std::unique_ptr<MusicBrainzService> service(const QString& cache) const
    {
        return std::make_unique<MusicBrainzService>(QUrl(server.base()), QUrl(server.base()), cache);
    }
    QList<HttpTestServer::Arrival> databaseArrivals() const
    {
        QList<HttpTestServer::Arrival> found;
        for (const HttpTestServer::Arrival& a : server.arrivals())
            if (a.path.startsWith("/ws/2/"))
                found << a;
        return found;
    }
    // What broke the service's rules: a request that did not name the program, or two database
    // requests less than a second apart. Empty when they held.
    QStringList ruleBreaches() const
    {
        QStringList breaches;
        for (const HttpTestServer::Arrival& a : server.arrivals())
            if (!a.request.contains("\r\nUser-Agent: " + MusicBrainzService::userAgent() + "\r\n"))
                breaches << QString::fromLatin1(a.request);
        const QList<HttpTestServer::Arrival> database = databaseArrivals();
        for (qsizetype i = 1; i < database.size(); ++i)
            if (database[i].ms - database[i - 1].ms < MusicBrainzService::SpacingMs)
                breaches << QStringLiteral("%1 ms apart").arg(database[i].ms - database[i - 1].ms);
        return breaches;
    }
};

} // namespace tessaly::test
