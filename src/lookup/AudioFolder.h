#pragma once

#include "text/TrackList.h"

#include <QString>

namespace tessaly {

// The audio files of a folder (and its subfolders, such as CD1 and CD2) as a track list, from
// their tags: in disc and track order where every file is numbered, else by file name as a person
// sorts them ("2" before "10"). Where the artists differ, each title reads "artist – title".
// A file without tags is listed by its file name.
class AudioFolder {
public:
    // Files looked at, at most; a folder beyond this is no single disc.
    static constexpr int MostFiles = 10000;

    // Throws RuntimeError: the folder cannot be read, holds no audio file, or holds more than
    // MostFiles files.
    static TrackList read(const QString& folder);
};

} // namespace tessaly
