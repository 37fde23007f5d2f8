#pragma once

#include "text/TrackList.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <vector>

namespace tessaly {

// A release as a search lists it: enough to tell one pressing from another.
struct ReleaseSummary {
    QString id; // the MBID
    int score = 0;
    QString title;
    QString artist; // the credit as printed, join phrases included
    QString date;
    QString country;
    QStringList formats; // one per medium: "CD", "12\" Vinyl"
    int trackCount = 0;

    bool operator==(const ReleaseSummary&) const = default;
};

// A release looked up whole: its tracks over every medium, in order.
struct Release {
    ReleaseSummary summary;
    TrackList tracks;
    bool hasArtwork = false;
};

// The pictures the cover-art archive holds for a release, at the largest size it offers.
struct ReleaseArt {
    QUrl front;
    QUrl back;
    QUrl thumbnail; // small, for a results list; empty when the archive gives none
};

} // namespace tessaly
