/*
 * Turns a CUE sheet's text into a track list in two passes. A line-by-line scan collects each
 * audio track's file, title, performer and INDEX 01 start, keeping the current FILE and whether
 * the last TRACK was audio. A second loop then derives titles and lengths from the next start in
 * the same file, or from the file's own length read through AudioTags.
 */
#include "lookup/CueSheet.h"

#include "base/RuntimeError.h"
#include "lookup/AudioTags.h"
#include "lookup/LegacyText.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>
#include <vector>

namespace tessaly {

namespace {

struct CueTrack {
    QString title;
    QString performer;
    QString file;
    std::optional<qint64> start; // milliseconds into its file
};

// The command's argument: a quoted string, or the rest of the line.
QString argument(const QString& rest)
{
    const QString trimmed = rest.trimmed();
    if (trimmed.startsWith(QLatin1Char('"'))) {
        const qsizetype close = trimmed.indexOf(QLatin1Char('"'), 1);
        // An unclosed quote takes everything after it, so "\"abc" gives "abc".
        return trimmed.mid(1, close < 0 ? -1 : close - 1);
    }
    return trimmed;
}

// mm:ss:ff, 75 frames a second; minutes may pass 99 on long files.
std::optional<qint64> cueTime(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,4}):([0-5]\\d):([0-7]\\d)$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch() || m.captured(3).toInt() >= 75)
        return std::nullopt;
    // The pattern lets frames run to 79, so 75 to 79 are turned away separately. Frames become
    // milliseconds by integer 1000/75: "01:02:30" gives (1*60+2)*1000 + 400 = 62400.
    return (m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong()) * 1000 + m.captured(3).toLongLong() * 1000 / 75;
}

qint64 fileLength(const QString& folder, const QString& file)
{
    if (file.isEmpty())
        return -1;
    const std::optional<AudioTags> tags = AudioTags::read(QDir(folder).filePath(file));
    return tags ? tags->milliseconds : -1;
}

} // namespace

TrackList CueSheet::read(const QString& path)
{
    return parse(LegacyText::decode(LegacyText::readFile(path)), QFileInfo(path).absolutePath());
}

TrackList CueSheet::parse(const QString& text, const QString& folder)
{
    QString albumPerformer;
    QString currentFile;
    std::vector<CueTrack> tracks;
    bool seenTrack = false;
    bool inAudioTrack = false; // a data track's lines are passed over
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        // Commands match without regard to case. A one-word line has an empty rest, and commands
        // not handled here, such as REM, fall through.
        const QString command = line.section(QLatin1Char(' '), 0, 0).toUpper();
        const QString rest = line.section(QLatin1Char(' '), 1);
        if (command == QLatin1String("FILE")) {
            // The type follows the name: FILE "name with spaces.wav" WAVE
            currentFile = rest.trimmed().startsWith(QLatin1Char('"')) ? argument(rest) : rest.section(QLatin1Char(' '), 0, 0);
        } else if (command == QLatin1String("TRACK")) {
            seenTrack = true;
            // The type is the second word after TRACK. "TRACK 01 AUDIO" opens an audio track, and
            // any other type makes the following lines be ignored until the next TRACK.
            inAudioTrack = rest.section(QLatin1Char(' '), 1).trimmed().toUpper() == QLatin1String("AUDIO");
            if (inAudioTrack)
                tracks.push_back({QString(), QString(), currentFile, std::nullopt});
        } else if (command == QLatin1String("PERFORMER")) {
            // A PERFORMER before the first TRACK is the album's; inside an audio track it is that
            // track's. tracks.back() always exists there, because inAudioTrack turns true only
            // right after a push.
            if (!seenTrack)
                albumPerformer = argument(rest);
            else if (inAudioTrack)
                tracks.back().performer = argument(rest);
        } else if (command == QLatin1String("TITLE") && inAudioTrack) {
            tracks.back().title = argument(rest);
        } else if (command == QLatin1String("INDEX") && inAudioTrack && rest.section(QLatin1Char(' '), 0, 0) == QLatin1String("01")) {
            const QString time = rest.section(QLatin1Char(' '), 1).trimmed();
            tracks.back().start = cueTime(time);
            if (!tracks.back().start)
                throw RuntimeError{Err::TypeMismatch,
                                   QStringLiteral("Line %1 of the CUE sheet holds the time \"%2\", not minutes:seconds:frames")
                                       .arg(n + 1)
                                       .arg(time)};
        }
    }
    if (tracks.empty())
        throw RuntimeError{Err::TypeMismatch, QStringLiteral("The CUE sheet lists no audio tracks")};

    std::vector<TrackList::Track> list;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const CueTrack& t = tracks[i];
        // A track without TITLE is named by its place among the audio tracks only: the second
        // audio track is "Track 2".
        QString title = t.title.isEmpty() ? QStringLiteral("Track %1").arg(i + 1) : t.title;
        if (!t.performer.isEmpty() && t.performer != albumPerformer)
            title = t.performer + QStringLiteral(" – ") + title;
        qint64 end = -1;
        // The end is the next track's start when both share a file; otherwise it is this file's
        // length, or -1 when there is no file or TagLib cannot read it. A start of 62400 and a
        // next start of 245000 give 182600 ms. An end not past the start leaves the time blank.
        if (i + 1 < tracks.size() && tracks[i + 1].file == t.file)
            end = tracks[i + 1].start.value_or(-1);
        else
            end = fileLength(folder, t.file);
        const bool known = t.start && end > *t.start;
        list.push_back({title, known ? TrackList::duration(end - *t.start) : QString()});
    }
    return TrackList(std::move(list));
}

} // namespace tessaly
