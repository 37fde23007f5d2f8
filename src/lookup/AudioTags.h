#pragma once

#include <QString>

#include <optional>

namespace tessaly {

// What a track list needs from an audio file's tags and stream, read with TagLib.
struct AudioTags {
    QString title;
    QString artist;
    int track = 0; // 0: none given
    int disc = 0;
    qint64 milliseconds = -1; // -1: the stream's length is not known

    // Nothing when TagLib cannot make sense of the file at all.
    static std::optional<AudioTags> read(const QString& path);
};

} // namespace tessaly
