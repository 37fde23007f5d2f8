/*
 * Runs a chain of MusicBrainzService requests — a search or disc lookup, then the release, its art
 * list and its pictures — and collects the results in m_chosen, emitting done() once the last
 * picture has decoded. Every callback made by reply() is tagged with m_round at its creation.
 * cancel(), each new fetch and the first failure all raise m_round, so callbacks from an older
 * round do nothing. m_pictures counts the picture replies still outstanding.
 */
#include "online/ReleaseFetch.h"

#include <algorithm>

namespace tessaly {

ReleaseFetch::ReleaseFetch(MusicBrainzService& service, QObject* parent)
    : QObject(parent)
    , m_service(service)
{
}

template <class T>
MusicBrainzService::Reply<T> ReleaseFetch::reply(std::function<void(const T&)> next)
{
    const int round = m_round;
    return {[this, round, next = std::move(next)](const T& value) {
                if (round == m_round)
                    next(value);
            },
            [this, round](const RuntimeError& e) {
                if (round != m_round)
                    return;
                // The other picture's answer, should it still come, changes nothing.
                ++m_round;
                emit failed(e);
            }};
}

void ReleaseFetch::fetch(const QString& releaseId)
{
    // Cancelling first also empties the service's queue, so nothing left over from an earlier
    // fetch is still downloading.
    cancel();
    fetchRelease(releaseId);
}

void ReleaseFetch::fetchRelease(const QString& id)
{
    // This is also reached from takeBest, so it clears any leftovers before a new release is
    // filled in.
    m_chosen = {};
    m_service.release(id, reply<Release>([this, id](const Release& release) {
        m_chosen.release = release;
        // The art list is requested only after the release has arrived, for the same id.
        m_service.art(id, reply<ReleaseArt>([this](const ReleaseArt& art) { fetchPictures(art); }));
    }));
}

void ReleaseFetch::fetchBest(const QString& words)
{
    cancel();
    m_service.search(words, reply<std::vector<ReleaseSummary>>(
                                [this, words](const std::vector<ReleaseSummary>& found) { takeBest(found, words); }));
}

void ReleaseFetch::fetchDisc(const QString& discId)
{
    cancel();
    m_service.disc(discId, reply<std::vector<ReleaseSummary>>(
                               [this, discId](const std::vector<ReleaseSummary>& found) { takeBest(found, discId); }));
}

void ReleaseFetch::takeBest(const std::vector<ReleaseSummary>& found, const QString& asked)
{
    if (found.empty())
        return emit failed({Err::FileNotFound, QStringLiteral("No release matches \"%1\"").arg(asked)});
    // The service lists the best first; a stable pick keeps its order among equal scores.
    const auto best = std::max_element(found.begin(), found.end(),
                                       [](const ReleaseSummary& a, const ReleaseSummary& b) { return a.score < b.score; });
    // With scores 90, 100 and 100, the second entry is taken, because max_element returns the
    // first of the largest.
    fetchRelease(best->id);
}

void ReleaseFetch::fetchPictures(const ReleaseArt& art)
{
    // Both asked at once, so the back downloads while the front decodes.
    m_pictures = int(!art.front.isEmpty()) + int(!art.back.isEmpty());
    if (m_pictures == 0)
        return emit done(m_chosen);
    // The member pointers let one lambda fill either the front fields or the back fields.
    const auto take = [this](const QUrl& address, QImage ChosenRelease::*picture, QString ChosenRelease::*file) {
        m_service.picture(address, reply<QImage>([this, address, picture, file](const QImage& decoded) {
            m_chosen.*picture = decoded;
            m_chosen.*file = m_service.cacheFile(address);
            // done() fires only after the last decode, whichever picture arrives first.
            if (--m_pictures == 0)
                emit done(m_chosen);
        }));
    };
    if (!art.front.isEmpty())
        take(art.front, &ChosenRelease::front, &ChosenRelease::frontFile);
    if (!art.back.isEmpty())
        take(art.back, &ChosenRelease::back, &ChosenRelease::backFile);
}

void ReleaseFetch::cancel()
{
    // Raising the round makes every callback already handed to the service do nothing, should it
    // still arrive.
    ++m_round;
    m_chosen = {};
    m_service.cancel();
}

} // namespace tessaly
