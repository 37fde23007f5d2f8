#pragma once

#include "text/TrackList.h"

#include <QString>

namespace tessaly {

// An M3U or M3U8 playlist as a track list: the title and seconds of each #EXTINF line, or the
// entry's file name where the playlist gives none.
class Playlist {
public:
    // Throws RuntimeError: the file cannot be read or lists no entries.
    static TrackList read(const QString& path);
    static TrackList parse(const QString& text);
};

} // namespace tessaly
