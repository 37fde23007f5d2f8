/*
 * Reads M3U playlists: each #EXTINF line is held until the next entry line, which takes its title
 * and length.
 */
#include "lookup/Playlist.h"

#include "base/RuntimeError.h"
#include "lookup/LegacyText.h"

#include <QFileInfo>
#include <QUrl>

#include <optional>

namespace tessaly {

TrackList Playlist::read(const QString& path)
{
    return parse(LegacyText::decode(LegacyText::readFile(path)));
}

TrackList Playlist::parse(const QString& text)
{
    std::vector<TrackList::Track> tracks;
    std::optional<TrackList::Track> info; // from the #EXTINF line before an entry
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1String("#EXTINF:"), Qt::CaseInsensitive)) {
            // #EXTINF:245 tvg-name="x",Artist - Title
            const QString body = line.mid(8);
            const qsizetype comma = body.indexOf(QLatin1Char(','));
            bool number = false;
            // The seconds are the first word before the comma. A value of "-1", or text that is
            // not a number, leaves the length empty, so a stream entry with #EXTINF:-1 gets no
            // time.
            const double seconds = body.left(comma < 0 ? body.size() : comma).section(QLatin1Char(' '), 0, 0).toDouble(&number);
            info = TrackList::Track{comma < 0 ? QString() : body.mid(comma + 1).trimmed(),
                                    number && seconds > 0 ? TrackList::duration(qint64(seconds * 1000)) : QString()};
        } else if (!line.isEmpty() && !line.startsWith(QLatin1Char('#'))) {
            // An #EXTINF line serves only the next entry and is then reset; a second #EXTINF
            // before any entry replaces the first.
            TrackList::Track track = info.value_or(TrackList::Track{});
            if (track.title.isEmpty()) {
                // Playlists made on Windows name files with backslashes and drive letters.
                QString entry = line;
                entry.replace(QLatin1Char('\\'), QLatin1Char('/'));
                const QUrl url(entry);
                if (url.scheme().size() > 1)
                    entry = url.path();
                track.title = QFileInfo(entry).completeBaseName();
            }
            tracks.push_back(track);
            info.reset();
        }
    }
    if (tracks.empty())
        throw RuntimeError{Err::TypeMismatch, QStringLiteral("The playlist lists no tracks")};
    return TrackList(std::move(tracks));
}

} // namespace tessaly
