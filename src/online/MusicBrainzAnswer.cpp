/*
 * Turns the JSON text of the music database's answers and of the cover-art archive's answers into
 * ReleaseSummary lists, Release values and ReleaseArt values. Each public reader first passes the
 * text through object(), which throws unless the text is a JSON object holding the key that answer
 * needs. After that, fields are read leniently: a missing or mistyped field reads as an empty
 * string, zero or false. summary() is shared by the search reader and the release reader, and
 * credit() turns an artist credit into one printed line for both.
 */
#include "online/MusicBrainzAnswer.h"

#include "base/RuntimeError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tessaly::MusicBrainzAnswer {

namespace {

// Both unparsable text and valid JSON whose top is an array or a scalar throw DamagedList. The key
// is checked only for presence, so a key holding null passes here and later reads as an empty
// array.
QJsonObject object(const QByteArray& json, const char* needed)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw RuntimeError{Err::DamagedList, QStringLiteral("The server's answer is not the JSON it should be")};
    const QJsonObject o = document.object();
    if (!o.contains(QLatin1String(needed)))
        throw RuntimeError{Err::DamagedList, QStringLiteral("The server's answer has no \"%1\"").arg(QLatin1String(needed))};
    return o;
}

// Each entry adds its printed name, or the artist's own name when that is empty, followed by its
// join phrase. For example, [{name:"A", joinphrase:" & "}, {name:"B"}] gives "A & B". An empty or
// missing array gives "".
QString credit(const QJsonArray& names)
{
    QString text;
    for (const QJsonValue& name : names) {
        const QJsonObject o = name.toObject();
        const QString shown = o.value(QLatin1String("name")).toString();
        text += shown.isEmpty() ? o.value(QLatin1String("artist")).toObject().value(QLatin1String("name")).toString() : shown;
        text += o.value(QLatin1String("joinphrase")).toString();
    }
    return text.trimmed();
}

ReleaseSummary summary(const QJsonObject& r)
{
    ReleaseSummary s;
    s.id = r.value(QLatin1String("id")).toString();
    s.score = r.value(QLatin1String("score")).toInt();
    s.title = r.value(QLatin1String("title")).toString();
    s.artist = credit(r.value(QLatin1String("artist-credit")).toArray());
    s.date = r.value(QLatin1String("date")).toString();
    s.country = r.value(QLatin1String("country")).toString();
    // The per-medium counts are added up here, but the sum is used only when the release has no
    // top-level count.
    int tracks = 0;
    for (const QJsonValue& medium : r.value(QLatin1String("media")).toArray()) {
        const QJsonObject m = medium.toObject();
        const QString format = m.value(QLatin1String("format")).toString();
        // "?" keeps one entry per medium even when its format is unknown, so the list's size still
        // equals the number of media.
        s.formats << (format.isEmpty() ? QStringLiteral("?") : format);
        tracks += m.value(QLatin1String("track-count")).toInt();
    }
    // A top-level "track-count" wins when present. Otherwise media of 10 and 12 tracks give 22.
    s.trackCount = r.contains(QLatin1String("track-count")) ? r.value(QLatin1String("track-count")).toInt() : tracks;
    return s;
}

} // namespace

std::vector<ReleaseSummary> searchResults(const QByteArray& json)
{
    std::vector<ReleaseSummary> results;
    for (const QJsonValue& r : object(json, "releases").value(QLatin1String("releases")).toArray()) {
        ReleaseSummary s = summary(r.toObject());
        // An entry without an id could not be looked up later, so it is dropped; the others keep
        // the server's order.
        if (!s.id.isEmpty())
            results.push_back(std::move(s));
    }
    return results;
}

Release release(const QByteArray& json)
{
    const QJsonObject r = object(json, "id");
    // The summary is built before the loop, so the track credits below can be compared with its
    // artist. hasArtwork is false when cover-art-archive.artwork is absent.
    Release release{summary(r), {}, r.value(QLatin1String("cover-art-archive")).toObject().value(QLatin1String("artwork")).toBool()};
    std::vector<TrackList::Track> tracks;
    for (const QJsonValue& medium : r.value(QLatin1String("media")).toArray()) {
        for (const QJsonValue& track : medium.toObject().value(QLatin1String("tracks")).toArray()) {
            const QJsonObject t = track.toObject();
            const QJsonObject recording = t.value(QLatin1String("recording")).toObject();
            // The track's own title wins; the recording's title fills in only when the track has
            // none.
            QString title = t.value(QLatin1String("title")).toString();
            if (title.isEmpty())
                title = recording.value(QLatin1String("title")).toString();
            // A track's own credit is given only where it differs from the release's.
            const QString artist = credit(t.value(QLatin1String("artist-credit")).toArray());
            if (!artist.isEmpty() && artist != release.summary.artist)
                title = artist + QStringLiteral(" – ") + title;
            // When the track has no numeric length, the recording's length is used. A missing or
            // non-positive length leaves the duration empty rather than showing zero, and any
            // fraction is cut off by the qint64 cast.
            QJsonValue length = t.value(QLatin1String("length"));
            if (!length.isDouble())
                length = recording.value(QLatin1String("length"));
            tracks.push_back({title, length.isDouble() && length.toDouble() > 0 ? TrackList::duration(qint64(length.toDouble()))
                                                                                 : QString()});
        }
    }
    // The tracks of every medium end up in one list, in the order the media and their tracks are
    // given.
    release.tracks = TrackList(std::move(tracks));
    return release;
}

ReleaseArt art(const QByteArray& json)
{
    ReleaseArt art;
    for (const QJsonValue& image : object(json, "images").value(QLatin1String("images")).toArray()) {
        const QJsonObject i = image.toObject();
        const QJsonArray types = i.value(QLatin1String("types")).toArray();
        // An image counts as front when it is flagged so or when its types list "Front"; the back
        // test works the same way.
        const bool front = i.value(QLatin1String("front")).toBool() || types.contains(QLatin1String("Front"));
        const bool back = i.value(QLatin1String("back")).toBool() || types.contains(QLatin1String("Back"));
        const QUrl full(i.value(QLatin1String("image")).toString());
        // Only the first front image is taken. Because of the else, an image flagged both front
        // and back becomes the back only if a front has already been taken.
        if (front && art.front.isEmpty()) {
            art.front = full;
            const QJsonObject thumbnails = i.value(QLatin1String("thumbnails")).toObject();
            // The first size present in this order becomes the thumbnail; when none is present,
            // the thumbnail stays empty.
            for (const char* size : {"250", "small", "500", "large"}) {
                if (thumbnails.contains(QLatin1String(size))) {
                    art.thumbnail = QUrl(thumbnails.value(QLatin1String(size)).toString());
                    break;
                }
            }
        } else if (back && art.back.isEmpty()) {
            art.back = full;
        }
    }
    return art;
}

} // namespace tessaly::MusicBrainzAnswer
