/*
 * Runs the find-cover-online flow: search() or readDisc() call start(), which bumps m_round and
 * cancels any release fetch, then hand the service a reply from listReply() that lists results
 * only while its round is still current. listResults() resets the thumbnail vectors and bumps
 * m_listRound, so thumbnail answers for an older list are dropped in thumbnailDone(). choose()
 * asks m_fetch for a release, whose done signal reaches take(), which applies it to the document,
 * as one history step when a history is set. Each finished, failed or cancelled run goes through
 * finish(), which puts the stage back to Idle and sets the message.
 */
#include "online/CoverSearch.h"

#include "document/CoverHistory.h"
#include "online/ReleaseChoice.h"
#include "settings/WindowTexts.h"

#include <QtConcurrent/QtConcurrentRun>

#include <map>

namespace tessaly {

CoverSearch::CoverSearch(MusicBrainzService& service, MusicBrainzService& thumbnails, CoverDocument& document,
                         CoverSlots& loader, bool bottomToTop, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_thumbnailService(thumbnails)
    , m_document(document)
    , m_loader(loader)
    , m_bottomToTop(bottomToTop)
    , m_fetch(service)
{
    connect(&m_service, &MusicBrainzService::progress, this, &CoverSearch::progress);
    // A fetch started in choose() ends in take() or fail() through these two connections; its
    // answers carry no round, so start() and cancel() call m_fetch.cancel() instead.
    connect(&m_fetch, &ReleaseFetch::done, this, &CoverSearch::take);
    connect(&m_fetch, &ReleaseFetch::failed, this, &CoverSearch::fail);
}

QString CoverSearch::text(const char* key, const char* english) const
{
    return WindowTexts::orDefault(m_texts, QLatin1String(key), QString::fromUtf8(english));
}

void CoverSearch::start(Stage stage, const char* key, const char* english)
{
    // Every list or disc callback captured under an earlier round now compares unequal and does
    // nothing.
    ++m_round;
    m_fetch.cancel();
    m_stage = stage;
    m_message = text(key, english);
    emit stageChanged(stage);
    emit messageChanged(m_message);
}

void CoverSearch::finish(const QString& message)
{
    m_stage = Stage::Idle;
    m_message = message;
    emit stageChanged(m_stage);
    emit messageChanged(m_message);
}

void CoverSearch::fail(const RuntimeError& error)
{
    finish(text("LookupFailed", "Failed: %1").arg(error.numbered()));
}

void CoverSearch::search(const QString& words)
{
    // Blank input only sets the hint message and the Idle stage; it does not bump the round.
    if (words.trimmed().isEmpty())
        return finish(text("SearchEmpty", "Type an artist and an album, or a barcode."));
    start(Stage::Searching, "SearchRunning", "Searching…");
    m_service.search(words, listReply(words));
}

MusicBrainzService::Reply<std::vector<ReleaseSummary>> CoverSearch::listReply(const QString& asked)
{
    // The round is copied at the time the reply is made: a search made in round 3 and then
    // cancelled (round 4) sees 3 != 4 when it answers, and is dropped.
    const int round = m_round;
    return {[this, round, asked](const std::vector<ReleaseSummary>& found) {
                if (round == m_round)
                    listResults(found, asked);
            },
            [this, round](const RuntimeError& e) {
                if (round == m_round)
                    fail(e);
            }};
}

void CoverSearch::readDisc(std::function<QString()> read)
{
    start(Stage::ReadingDisc, "DiscReading", "Reading the disc…");
    const int round = m_round;
    // The drive may take seconds to spin up; the window stays alive meanwhile.
    m_disc.disconnect(this);
    // The earlier read's handler was disconnected just above, so this round's lambda is the only
    // one that runs when the watcher finishes.
    connect(&m_disc, &QFutureWatcher<DiscRead>::finished, this, [this, round] {
        if (round != m_round)
            return;
        const DiscRead read = m_disc.result();
        if (read.error)
            return fail(*read.error);
        // Moves on to Searching without start(), keeping the same round so listReply() still
        // accepts the answer; the disc ID stands as the asked text in "Nothing found".
        m_stage = Stage::Searching;
        emit stageChanged(m_stage);
        m_service.disc(read.id, listReply(read.id));
    });
    // The read runs on a pool thread, so a RuntimeError is caught there and carried back inside
    // DiscRead rather than thrown across threads.
    m_disc.setFuture(QtConcurrent::run([read = std::move(read)] {
        try {
            return DiscRead{read(), std::nullopt};
        } catch (const RuntimeError& e) {
            return DiscRead{QString(), e};
        }
    }));
}

void CoverSearch::listResults(const std::vector<ReleaseSummary>& found, const QString& asked)
{
    // A new list round makes thumbnails still on their way for the previous list fall away; the
    // three vectors are sized alike, so a row indexes each of them.
    ++m_listRound;
    m_thumbnailService.cancel();
    m_results = found;
    m_thumbnails.assign(found.size(), QImage());
    m_thumbStates.assign(found.size(), Thumb::Unasked);
    emit resultsChanged();
    finish(found.empty() ? text("SearchNothing", "Nothing found for \"%1\".").arg(asked)
                         : text("SearchFound", "Releases found: %1. Choose one to put it on the cover.").arg(found.size()));
}

void CoverSearch::choose(int row, bool texts)
{
    // A row outside the current results does nothing and leaves the stage as it was.
    if (row < 0 || size_t(row) >= m_results.size())
        return;
    start(Stage::Fetching, "ReleaseFetching", "Fetching the release and its pictures…");
    // Kept until take(), since the fetched release arrives without the flag.
    m_takeTexts = texts;
    m_fetch.fetch(m_results[size_t(row)].id);
}

void CoverSearch::take(const ChosenRelease& chosen)
{
    const QString name = ReleaseChoice::spineText(chosen);
    // The lambda captures by reference and runs at once, either inside the history's oneStep under
    // the release's spine text or directly.
    const auto apply = [&] { ReleaseChoice::apply(m_document, m_loader, chosen, m_takeTexts, m_bottomToTop); };
    if (m_history)
        m_history->oneStep(name, apply);
    else
        apply();
    finish(chosen.front.isNull() && chosen.back.isNull()
               ? text("ReleaseNoArt", "Taken: %1. The archive holds no pictures of it; the slots stay as they were.").arg(name)
               : text("ReleaseTaken", "Taken: %1").arg(name));
    emit taken(chosen.release.summary);
}

void CoverSearch::cancel()
{
    // Cancel while Idle does nothing, so the last outcome's message stays.
    if (m_stage == Stage::Idle)
        return;
    // Thumbnail requests of the shown list are left running; only the running work is cancelled.
    ++m_round;
    m_fetch.cancel();
    m_service.cancel();
    finish(text("LookupCancelled", "Cancelled."));
}

QImage CoverSearch::thumbnail(int row) const
{
    return row >= 0 && size_t(row) < m_thumbnails.size() ? m_thumbnails[size_t(row)] : QImage();
}

void CoverSearch::wantThumbnails(int first, int last)
{
    // A negative first starts at row 0, and a last past the end stops at the result count; only
    // Unasked rows are asked, so scrolling back over rows asks nothing twice.
    for (int row = std::max(first, 0); row <= last && size_t(row) < m_results.size(); ++row)
        if (m_thumbStates[size_t(row)] == Thumb::Unasked)
            askThumbnail(row);
}

void CoverSearch::askThumbnail(int row)
{
    // Marked before the request goes out, so an overlapping wantThumbnails() skips this row.
    m_thumbStates[size_t(row)] = Thumb::Asked;
    const int round = m_listRound;
    // An error at either step, the art lookup or the picture fetch, counts as no picture for the
    // row.
    const auto none = [this, row, round](const RuntimeError&) { thumbnailDone(row, round, QImage()); };
    m_thumbnailService.art(m_results[size_t(row)].id, {[this, row, round, none](const ReleaseArt& art) {
                                                          if (art.thumbnail.isEmpty())
                                                              return thumbnailDone(row, round, QImage());
                                                          m_thumbnailService.picture(
                                                              art.thumbnail,
                                                              {[this, row, round](const QImage& picture) {
                                                                   thumbnailDone(row, round, picture);
                                                               },
                                                               none});
                                                      },
                                                      none});
}

void CoverSearch::thumbnailDone(int row, int round, const QImage& picture)
{
    // An answer for an older list is dropped, since its row may name another release or lie past
    // the end.
    if (round != m_listRound)
        return;
    m_thumbnails[size_t(row)] = picture;
    // None settles a row that has no picture; only a real picture emits thumbnailArrived.
    m_thumbStates[size_t(row)] = picture.isNull() ? Thumb::None : Thumb::Arrived;
    if (!picture.isNull())
        emit thumbnailArrived(row);
}

QString CoverSearch::year(const ReleaseSummary& release)
{
    // The first four characters of the date: "1994-03-01" gives "1994"; a shorter date comes back
    // whole.
    return release.date.left(4);
}

// "2×CD", "CD + DVD-Video": media of one format counted, others in the order they come.
QString CoverSearch::formats(const ReleaseSummary& release)
{
    // order keeps each format's first appearance and count tallies them: CD, DVD-Video, CD gives
    // "2×CD + DVD-Video"; an empty format counts as "?".
    QStringList order;
    std::map<QString, int> count;
    for (const QString& format : release.formats) {
        const QString name = format.isEmpty() ? QStringLiteral("?") : format;
        if (count[name]++ == 0)
            order << name;
    }
    QStringList shown;
    for (const QString& name : order)
        shown << (count[name] > 1 ? QStringLiteral("%1\u00d7%2").arg(count[name]).arg(name) : name);
    return shown.join(QStringLiteral(" + "));
}

} // namespace tessaly
