#pragma once

#include "online/ReleaseFetch.h"

#include <QString>

#include <functional>

namespace tessaly {

class MusicBrainzService;

// A release fetched whole for a caller without a window to keep alive, such as a batch job: each
// call returns only once the release and its pictures have arrived, or throws the RuntimeError that
// stopped it. The wait runs an event loop of its own, so the service's spacing, retries and time-outs
// work as they do behind a window.
class ReleaseLookup {
public:
    explicit ReleaseLookup(MusicBrainzService& service);

    // The best-scoring release of a search for the words ("artist - title").
    ChosenRelease best(const QString& words);
    // The release of this MBID.
    ChosenRelease release(const QString& id);

    // An MBID as the database writes it: 36 characters, hexadecimal digits in groups of 8-4-4-4-12.
    static bool isReleaseId(const QString& text);
    // What was taken, a labelled line each: "Title: ...", "Artist: ...", "MBID: ...".
    static QString described(const ChosenRelease& chosen);
    // The pictures the release lacks and the slots they leave unfilled; empty when it has both.
    static QString missingArt(const ChosenRelease& chosen);

private:
    ChosenRelease wait(const std::function<void(ReleaseFetch&)>& start);

    MusicBrainzService& m_service;
};

} // namespace tessaly
