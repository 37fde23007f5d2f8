/*
 * Places a fetched ChosenRelease on a cover document: the pictures go into slots 1 and 2 through
 * the slot loader, the tracks go into the track list through TextEditing, and optionally the title
 * and spine texts are added through FaceTexts.
 */
#include "online/ReleaseChoice.h"

#include "document/CoverDocument.h"
#include "document/CoverSlots.h"
#include "document/FaceTexts.h"
#include "document/TextEditing.h"
#include "online/ReleaseFetch.h"

namespace tessaly::ReleaseChoice {

QString titleText(const ChosenRelease& chosen)
{
    const ReleaseSummary& s = chosen.release.summary;
    // A title "T" with artist "A" gives "T\nA"; with no artist, the text is just "T".
    return s.artist.isEmpty() ? s.title : s.title + QLatin1Char('\n') + s.artist;
}

QString spineText(const ChosenRelease& chosen)
{
    const ReleaseSummary& s = chosen.release.summary;
    // The same release gives "A – T", joined by an en dash.
    return s.artist.isEmpty() ? s.title : s.artist + QStringLiteral(" \u2013 ") + s.title;
}

void apply(CoverDocument& document, CoverSlots& loader, const ChosenRelease& chosen, bool texts, bool bottomToTop)
{
    // A null picture is skipped, so that slot keeps what it had. Otherwise the slot opens the
    // downloaded file's name and takes the already decoded picture instead of decoding the file
    // again.
    const auto place = [&loader](int slot, const QImage& picture, const QString& file) {
        if (!picture.isNull())
            loader.openFile(slot, file, [&picture] { return picture; });
    };
    place(1, chosen.front, chosen.frontFile);
    // The back picture is placed only when the document has a second slot.
    if (document.slotCount() > 1)
        place(2, chosen.back, chosen.backFile);
    // An empty track list leaves the cover's tracks as they were.
    if (!chosen.release.tracks.tracks().empty())
        TextEditing(document, bottomToTop).fillTracks(chosen.release.tracks);
    if (!texts || chosen.release.summary.title.isEmpty())
        return;
    // A disc label's title goes on the disc.
    const TextItem title = FaceTexts::title(titleText(chosen));
    // When adding the title to the front face fails, the title goes onto the disc face instead.
    if (!FaceTexts::add(document, FaceKind::Front, title, false, bottomToTop, true))
        FaceTexts::add(document, FaceKind::Disc, title, false, bottomToTop, true);
    FaceTexts::add(document, FaceKind::Spine, FaceTexts::spine(spineText(chosen)), true, bottomToTop, true);
}

} // namespace tessaly::ReleaseChoice
