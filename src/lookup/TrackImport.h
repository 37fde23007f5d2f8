#pragma once

#include "text/TrackList.h"

#include <QString>

namespace tessaly::TrackImport {

// A track list from what the user points at: a CUE sheet (.cue), a playlist (.m3u, .m3u8), a
// folder of audio files, or a text file with one track a line. Throws RuntimeError with a message
// that leaves naming the file to the caller.
TrackList read(const QString& path);

} // namespace tessaly::TrackImport
