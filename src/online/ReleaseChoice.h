#pragma once

#include <QString>

namespace tessaly {

class CoverDocument;
class CoverSlots;
struct ChosenRelease;

// What a chosen release puts on the cover: its front picture into slot 1 and its back picture into
// slot 2, each as if its downloaded file had been opened there; its tracks into the cover's track
// list; with `texts`, its title and artist as the title and the spine text. What the release lacks
// leaves the cover as it was.
namespace ReleaseChoice {

// The title text: the release's title over its artist.
QString titleText(const ChosenRelease& chosen);
// The spine text: "artist – title" on one line.
QString spineText(const ChosenRelease& chosen);

void apply(CoverDocument& document, CoverSlots& loader, const ChosenRelease& chosen, bool texts, bool bottomToTop);

} // namespace ReleaseChoice
} // namespace tessaly
