/*
 * Reads an audio file's title, artist, track and disc numbers, and stream length through TagLib's
 * FileRef.
 */
#include "lookup/AudioTags.h"

#include <QFile>

#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>

namespace tessaly {

namespace {

QString fromTag(const TagLib::String& text)
{
    // The text passes through a wide string and is trimmed, so a tag of spaces alone reads as
    // empty.
    return QString::fromStdWString(text.toWString()).trimmed();
}

// "3/12" counts as 3.
int leadingNumber(const TagLib::PropertyMap& properties, const char* key)
{
    const auto found = properties.find(key);
    if (found == properties.end() || found->second.isEmpty())
        return 0;
    const QString text = fromTag(found->second.front());
    // Text that is not a number, such as "A", gives 0, the same as a missing key.
    return text.section(QLatin1Char('/'), 0, 0).trimmed().toInt();
}

} // namespace

std::optional<AudioTags> AudioTags::read(const QString& path)
{
    const QByteArray local = QFile::encodeName(path);
    // The path is encoded for the local file system; true asks for audio properties, read in
    // TagLib's Fast style.
    TagLib::FileRef file(local.constData(), true, TagLib::AudioProperties::Fast);
    if (file.isNull())
        return std::nullopt;
    AudioTags tags;
    if (const TagLib::Tag* tag = file.tag()) {
        tags.title = fromTag(tag->title());
        tags.artist = fromTag(tag->artist());
        tags.track = int(tag->track());
        tags.disc = leadingNumber(file.file()->properties(), "DISCNUMBER");
    }
    if (const TagLib::AudioProperties* audio = file.audioProperties())
        tags.milliseconds = audio->lengthInMilliseconds();
    return tags;
}

} // namespace tessaly
