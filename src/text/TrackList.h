#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace tessaly {

// The tracks of a disc, one a line, each optionally followed by a tab and its duration (m:ss).
class TrackList {
public:
    struct Track {
        QString title;
        QString duration; // "m:ss", "h:mm:ss" or empty

        bool operator==(const Track&) const = default;
    };

    TrackList() = default;
    explicit TrackList(std::vector<Track> tracks)
        : m_tracks(std::move(tracks))
    {
    }

    // A track file's bytes: UTF-8 (a byte order mark allowed), Unix or Windows line ends, blank
    // lines skipped. Bytes that are not UTF-8 throw RuntimeError 13 naming the first such line:
    // guessing another encoding would print wrong letters without a word.
    static TrackList fromBytes(const QByteArray& bytes);
    // The same from text already decoded, such as a track-list item's text.
    static TrackList fromText(const QString& text);

    const std::vector<Track>& tracks() const { return m_tracks; }
    // Back to the item text form, one "title<TAB>duration" a line.
    QString toText() const;
    // A length as a track list shows it: "m:ss", or "h:mm:ss" from an hour; rounded to the second.
    static QString duration(qint64 milliseconds);

private:
    std::vector<Track> m_tracks;
};

} // namespace tessaly
