/*
 * Picks the reader for a path. Folders go to AudioFolder, and the .cue, .m3u and .m3u8 suffixes,
 * in any case, go to their parsers. Any other file is read as plain text by TrackList::fromBytes.
 */
#include "lookup/TrackImport.h"

#include "lookup/AudioFolder.h"
#include "lookup/CueSheet.h"
#include "lookup/LegacyText.h"
#include "lookup/Playlist.h"

#include <QFileInfo>

namespace tessaly::TrackImport {

TrackList read(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return AudioFolder::read(path);
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("cue"))
        return CueSheet::read(path);
    if (suffix == QLatin1String("m3u") || suffix == QLatin1String("m3u8"))
        return Playlist::read(path);
    return TrackList::fromBytes(LegacyText::readFile(path));
}

} // namespace tessaly::TrackImport
