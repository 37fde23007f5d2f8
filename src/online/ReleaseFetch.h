#pragma once

#include "base/RuntimeError.h"
#include "online/MusicBrainzService.h"
#include "online/Release.h"

#include <QImage>
#include <QObject>

namespace tessaly {

// A release with its pictures, decoded: what a choice puts into the slots.
struct ChosenRelease {
    Release release;
    QImage front; // null where the archive holds none
    QImage back;
    // The downloaded files the pictures came from, kept whole as an opened file is.
    QString frontFile;
    QString backFile;
};

// Everything a chosen release brings, fetched in order: the release with its tracks, the list of
// its art, then the front and back pictures. Only once all of it has arrived and decoded does
// done() hand it over, so a failure part-way changes nothing the user has.
class ReleaseFetch : public QObject {
    Q_OBJECT
public:
    ReleaseFetch(MusicBrainzService& service, QObject* parent = nullptr);

    void fetch(const QString& releaseId);
    // The best-scoring release of a search; failed() when nothing matches.
    void fetchBest(const QString& words);
    // The first release that holds the disc of this disc ID.
    void fetchDisc(const QString& discId);
    void cancel();

signals:
    void done(const ChosenRelease& chosen);
    void failed(const RuntimeError& error);

private:
    void fetchRelease(const QString& id);
    void takeBest(const std::vector<ReleaseSummary>& found, const QString& asked);
    void fetchPictures(const ReleaseArt& art);
    template <class T>
    MusicBrainzService::Reply<T> reply(std::function<void(const T&)> next);

    MusicBrainzService& m_service;
    ChosenRelease m_chosen;
    int m_round = 0; // answers of a round before the last cancel, start or failure are passed over
    int m_pictures = 0; // still to arrive
};

} // namespace tessaly
