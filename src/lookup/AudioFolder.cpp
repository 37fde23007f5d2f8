/*
 * Builds a track list from the audio files under a folder. It walks every readable file in the
 * folder and its subfolders, keeps those with a known audio suffix, and reads their tags. It then
 * sorts and formats them. The file count is checked before the suffix, so files that are not audio
 * also count toward MostFiles.
 */
#include "lookup/AudioFolder.h"

#include "base/RuntimeError.h"
#include "lookup/AudioTags.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <vector>

namespace tessaly {

namespace {

bool isAudio(const QString& path)
{
    // Only the suffix decides, without regard to case: "Song.FLAC" counts, while a file named just
    // "mp3" has no suffix and does not.
    static const QSet<QString> suffixes{"mp3", "flac", "ogg", "oga", "opus", "m4a", "mp4", "aac", "wav", "aif",
                                        "aiff", "wma", "ape", "wv", "mpc", "spx", "tta", "dsf"};
    return suffixes.contains(QFileInfo(path).suffix().toLower());
}

struct FolderTrack {
    QString path; // relative to the folder, for the name order
    AudioTags tags;
};

} // namespace

TrackList AudioFolder::read(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists() || !dir.isReadable())
        throw RuntimeError{Err::PathNotFound, QStringLiteral("the folder cannot be read")};
    std::vector<FolderTrack> found;
    int looked = 0;
    QDirIterator files(folder, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (++looked > MostFiles)
            throw RuntimeError{Err::Overflow,
                               QStringLiteral("the folder holds more than %1 files; choose the folder of one disc").arg(MostFiles)};
        if (!isAudio(path))
            continue;
        // A file TagLib cannot read still enters with empty tags; its track number of 0 also turns
        // off disc-and-track order for the whole folder.
        FolderTrack track{dir.relativeFilePath(path), AudioTags::read(path).value_or(AudioTags{})};
        if (track.tags.title.isEmpty())
            track.tags.title = QFileInfo(path).completeBaseName();
        found.push_back(std::move(track));
    }
    if (found.empty())
        throw RuntimeError{Err::FileNotFound, QStringLiteral("no audio files in this folder")};

    // The C locale's collation ignores numeric mode.
    const QLocale locale = QLocale::system().language() == QLocale::C ? QLocale(QLocale::English) : QLocale::system();
    QCollator byName(locale);
    byName.setNumericMode(true);
    byName.setCaseSensitivity(Qt::CaseInsensitive);
    // Disc and track order holds only when every file has a track number above 0, and a folder
    // with no disc tags orders by track alone. Ties, such as two files both tagged disc 1 track 1,
    // fall back to name order, and stable_sort keeps equal names in the order found.
    const bool numbered = std::all_of(found.begin(), found.end(), [](const FolderTrack& t) { return t.tags.track > 0; });
    std::stable_sort(found.begin(), found.end(), [&](const FolderTrack& a, const FolderTrack& b) {
        if (numbered && (a.tags.disc != b.tags.disc || a.tags.track != b.tags.track))
            return std::pair(a.tags.disc, a.tags.track) < std::pair(b.tags.disc, b.tags.track);
        return byName.compare(a.path, b.path) < 0;
    });

    QSet<QString> artists;
    for (const FolderTrack& t : found)
        if (!t.tags.artist.isEmpty())
            artists.insert(t.tags.artist);
    std::vector<TrackList::Track> tracks;
    for (const FolderTrack& t : found) {
        // The "artist – title" form is used only when at least two distinct non-empty artists
        // occur, and then only for the tracks that name one. A length that is not positive leaves
        // the time empty.
        const bool named = artists.size() > 1 && !t.tags.artist.isEmpty();
        tracks.push_back({named ? t.tags.artist + QStringLiteral(" – ") + t.tags.title : t.tags.title,
                          t.tags.milliseconds > 0 ? TrackList::duration(t.tags.milliseconds) : QString()});
    }
    return TrackList(std::move(tracks));
}

} // namespace tessaly
