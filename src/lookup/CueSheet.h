#pragma once

#include "text/TrackList.h"

#include <QString>

namespace tessaly {

// A CUE sheet as a track list: each audio track's TITLE (with its PERFORMER where that differs
// from the album's), and its length from one INDEX 01 to the next; the last track of each FILE
// runs to the end of that file, which TagLib measures when the file lies beside the sheet.
class CueSheet {
public:
    // Throws RuntimeError: the file cannot be read, lists no audio track, or holds a time that is
    // not mm:ss:ff (naming its line).
    static TrackList read(const QString& path);
    // The same from the sheet's text; files are looked for in `folder`.
    static TrackList parse(const QString& text, const QString& folder);
};

} // namespace tessaly
