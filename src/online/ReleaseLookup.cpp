/*
 * Turns the signal-driven ReleaseFetch into a blocking call. best and release each hand a starting
 * step to wait, which builds a fresh fetch and runs a local event loop until done or failed fires.
 * It then returns the chosen release or throws the error. The static helpers only read a
 * ChosenRelease or a string and need no service.
 */
#include "online/ReleaseLookup.h"

#include <QEventLoop>
#include <QRegularExpression>

#include <optional>

namespace tessaly {

ReleaseLookup::ReleaseLookup(MusicBrainzService& service)
    : m_service(service)
{
}

ChosenRelease ReleaseLookup::best(const QString& words)
{
    return wait([&words](ReleaseFetch& fetch) { fetch.fetchBest(words); });
}

ChosenRelease ReleaseLookup::release(const QString& id)
{
    return wait([&id](ReleaseFetch& fetch) { fetch.fetch(id); });
}

ChosenRelease ReleaseLookup::wait(const std::function<void(ReleaseFetch&)>& start)
{
    // A new fetch for each call, so no signal from an earlier lookup can end this wait.
    ReleaseFetch fetch(m_service);
    QEventLoop loop;
    std::optional<ChosenRelease> chosen;
    std::optional<RuntimeError> error;
    QObject::connect(&fetch, &ReleaseFetch::done, &loop, [&](const ChosenRelease& c) {
        chosen = c;
        loop.quit();
    });
    QObject::connect(&fetch, &ReleaseFetch::failed, &loop, [&](const RuntimeError& e) {
        error = e;
        loop.quit();
    });
    // Both connections exist before the fetch starts, so a result emitted at once inside start is
    // still caught.
    start(fetch);
    // Skipped when start already finished the fetch, since exec would then wait for a quit that
    // never comes.
    if (!chosen && !error)
        loop.exec();
    if (error)
        throw *error;
    return *chosen;
}

bool ReleaseLookup::isReleaseId(const QString& text)
{
    // Anchored whole: "$" alone would let a line break through.
    static const QRegularExpression id(QRegularExpression::anchoredPattern(
        QStringLiteral("[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}")));
    return id.match(text).hasMatch();
}

QString ReleaseLookup::described(const ChosenRelease& chosen)
{
    const ReleaseSummary& s = chosen.release.summary;
    // One line a label, whatever breaks the database's texts hold.
    return QStringLiteral("Title: %1\nArtist: %2\nMBID: %3\n").arg(s.title.simplified(), s.artist.simplified(), s.id);
}

QString ReleaseLookup::missingArt(const ChosenRelease& chosen)
{
    if (chosen.front.isNull() && chosen.back.isNull())
        return QStringLiteral("the release has no cover art; slots 1 and 2 are not filled from it");
    if (chosen.front.isNull())
        return QStringLiteral("the release has no front picture; slot 1 is not filled from it");
    if (chosen.back.isNull())
        return QStringLiteral("the release has no back picture; slot 2 is not filled from it");
    return {};
}

} // namespace tessaly
