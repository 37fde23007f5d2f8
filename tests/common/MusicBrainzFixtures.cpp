/*
 * Loads a MusicBrainz fixture with its picture addresses pointed at the test server. It then
 * registers the search, the release, the art listing and both picture paths on that server.
 */
#include "MusicBrainzFixtures.h"

#include "FileBytes.h"
#include "TestSupport.h"

namespace tessaly::test {

QByteArray musicBrainzFixture(const HttpTestServer& server, const char* name)
{
    QByteArray json = fileBytes(fixture(QStringLiteral("musicbrainz/") + QLatin1String(name)));
    return json.replace("http://127.0.0.1/", server.base().toLatin1() + '/');
}

void serveMusicBrainz(HttpTestServer& server, const QByteArray& front, const QByteArray& back)
{
    server.serve("/ws/2/release", musicBrainzFixture(server, "search.json"));
    server.serve(QByteArray("/ws/2/release/") + FixtureReleaseId, musicBrainzFixture(server, "release.json"));
    server.serve(QByteArray("/release/") + FixtureReleaseId, musicBrainzFixture(server, "art.json"));
    server.serve(FixtureFrontPath, front);
    server.serve(FixtureBackPath, back);
}

} // namespace tessaly::test
