#pragma once

#include "HttpTestServer.h"

#include <QByteArray>

namespace tessaly::test {

// The release the fixtures in fixtures/musicbrainz describe.
inline constexpr const char* FixtureReleaseId = "5b11f4ce-a62d-471e-81fc-a69a8278c7da";

// A fixture answer with its picture addresses on this server, where serveMusicBrainz puts them.
QByteArray musicBrainzFixture(const HttpTestServer& server, const char* name);
// The server answers as the music database and its cover-art archive do for the fixtures' release:
// a search finding it first, the release with its tracks, its art, and the front and back pictures.
void serveMusicBrainz(HttpTestServer& server, const QByteArray& front, const QByteArray& back);
// The picture paths the art fixture names.
inline constexpr const char* FixtureFrontPath = "/img/front.jpg";
inline constexpr const char* FixtureBackPath = "/img/back.jpg";

} // namespace tessaly::test
