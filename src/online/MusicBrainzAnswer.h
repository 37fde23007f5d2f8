#pragma once

#include "online/Release.h"

#include <QByteArray>

#include <vector>

namespace tessaly::MusicBrainzAnswer {

// The answers of the music database's web service and of its cover-art archive, read leniently:
// every field may be missing and unknown ones are passed over. An answer that is no JSON object,
// or lacks what makes it that answer (a search without "releases", a release without "id"),
// throws RuntimeError 35770.
std::vector<ReleaseSummary> searchResults(const QByteArray& json);
Release release(const QByteArray& json);
ReleaseArt art(const QByteArray& json);

} // namespace tessaly::MusicBrainzAnswer
