/*
 * Carries a whole cover between a CoverDocument and a zip file holding a manifest and up to two
 * slot pictures. of() copies the document's state into a CoverFile value, and applyTo() writes
 * such a value back. save() packs the manifest first, then each slot that has a picture; load()
 * reads the manifest to learn the picture entry names, then decodes each named picture. A picture
 * keeps the bytes it was opened from where it can and is otherwise stored as PNG, and every decode
 * goes through a temporary file.
 */
#include "coverfile/CoverFile.h"

#include "base/RuntimeError.h"
#include "catalogue/CoverCatalogue.h"
#include "coverfile/CoverManifest.h"
#include "coverfile/CoverZip.h"
#include "document/CoverDocument.h"
#include "imaging/PictureFile.h"
#include "imaging/PictureLimits.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>

namespace tessaly {

namespace {

RuntimeError withPath(int number, const QString& path, const QString& why)
{
    RuntimeError e = RuntimeError::of(number);
    // Appends ": path (why)" to the standard description of the error number.
    e.description += QStringLiteral(": ") + path + QStringLiteral(" (") + why + QLatin1Char(')');
    return e;
}

// The ending of the picture's entry, from its content: a source the image plugins do not know
// decoded as a metafile, whose ending the decoder needs where the file has no placeable header.
QString pictureEnding(const QByteArray& source)
{
    QBuffer buffer;
    buffer.setData(source);
    buffer.open(QIODevice::ReadOnly);
    // The format is guessed from the content; an empty answer means no image plugin recognised it.
    const QByteArray format = QImageReader::imageFormat(&buffer);
    return format.isEmpty() ? QStringLiteral("wmf") : QString::fromLatin1(format);
}

// The decoder and its checks work on files: the entry goes through a private temporary one, named
// with the entry's ending.
QImage decode(const QByteArray& bytes, const QString& entry, int slot)
{
    QString ending = QFileInfo(entry).suffix();
    // The ending is kept only when it is at most 8 letters or digits, so nothing else from the
    // entry name reaches the temporary file's name; otherwise the file has no ending.
    if (ending.size() > 8 || !std::all_of(ending.begin(), ending.end(), [](QChar c) { return c.isLetterOrNumber(); }))
        ending.clear();
    // The XXXXXX becomes a unique part, and the file is removed when this object goes out of
    // scope.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/tessaly-cover-XXXXXX.") + ending);
    // A short write or a failed flush counts as failure, so the decoder never reads a partial
    // file.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        throw withPath(Err::PathFileAccess, file.fileName(), file.errorString());
    try {
        return PictureFile::load(file.fileName());
    } catch (RuntimeError& e) {
        // The decoder's error keeps its number and gains the slot and entry name.
        e.description += QStringLiteral(": the picture of slot %1 (%2) is damaged").arg(slot).arg(entry);
        throw;
    }
}

} // namespace

CoverFile CoverFile::of(const CoverDocument& document)
{
    CoverFile cover;
    // Separator rows and unknown text give nullptr.
    cover.type = CoverCatalogue::find(document.coverType());
    if (!cover.type) {
        RuntimeError e = RuntimeError::of(Err::InvalidPropertyValue);
        e.description += QStringLiteral(": no cover type is chosen");
        throw e;
    }
    cover.templateName = document.templateName();
    cover.slotCount = document.slotCount();
    cover.layout = document.layout();
    // Both slots are copied whatever the slot count.
    for (int n : {1, 2}) {
        Slot& slot = cover.slot(n);
        slot.picture = document.picture(n);
        slot.source = document.pictureSource(n);
        slot.opened = document.pictureOpened(n);
        slot.framed = document.framed(n);
        slot.infoLine = document.infoLine(n);
        slot.caption = document.caption(n);
        slot.texts = document.texts(n);
    }
    return cover;
}

void CoverFile::applyTo(CoverDocument& document) const
{
    document.setCoverType(*type, layout);
    if (!templateName.isEmpty())
        document.setTemplate(templateName, layout, slotCount);
    document.setCaptions(slot(1).caption, slot(2).caption);
    for (int n : {1, 2}) {
        const Slot& slot = this->slot(n);
        // Only a picture that was opened from a file, and is present, is loaded as such; otherwise
        // the slot is cleared, any bitmap placed, and framing and info line set one by one.
        if (slot.opened && !slot.picture.isNull()) {
            document.loadPicture(n, slot.picture, slot.infoLine, slot.framed, slot.source);
        } else {
            document.clearPicture(n);
            if (!slot.picture.isNull())
                document.placeBitmap(n, slot.picture);
            document.setFramed(n, slot.framed);
            document.setInfoLine(n, slot.infoLine);
        }
        document.setTexts(n, slot.texts);
    }
}

void CoverFile::save(const QString& path) const
{
    QList<CoverZip::Entry> entries;
    std::array<QString, 2> names;
    for (int n : {1, 2}) {
        const Slot& slot = this->slot(n);
        if (slot.picture.isNull())
            continue;
        // The file as opened where the picture is unchanged since; anything else without loss.
        const bool asOpened = slot.opened && !slot.source.isEmpty();
        // Starts as the opened bytes; the buffer below replaces them with a PNG encoding when the
        // picture is not written as opened. A failed PNG encoding is reported as out of memory.
        QByteArray bytes = slot.source;
        if (!asOpened) {
            QBuffer buffer(&bytes);
            if (!buffer.open(QIODevice::WriteOnly) || !slot.picture.save(&buffer, "PNG"))
                throw RuntimeError::of(Err::OutOfMemory);
        }
        // For example "slot1.png", or "slot2.jpg" for a slot opened from a JPEG; names stays empty
        // for a slot without a picture.
        names[size_t(n - 1)] = QStringLiteral("slot%1.").arg(n) + (asOpened ? pictureEnding(bytes) : QStringLiteral("png"));
        entries.append({names[size_t(n - 1)], bytes, false});
    }
    // Prepended after the pictures so the manifest comes first in the zip yet can list the entry
    // names gathered above.
    entries.prepend({CoverManifest::Name, CoverManifest::write(*this, names), true});
    const QByteArray zip = CoverZip::pack(entries);

    // Checked first, so a missing folder is reported as PathNotFound rather than as a failed
    // write.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        throw withPath(Err::PathNotFound, path, QStringLiteral("no such folder"));
    // Written beside the target and renamed over it once complete. Unbuffered, so a write the disk
    // refuses fails here: a failed flush inside commit() still renames (Qt 6.4).
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(zip) != zip.size() || !file.commit())
        throw withPath(Err::PathFileAccess, path, file.errorString());
}

CoverFile CoverFile::load(const QString& path)
{
    const CoverZip zip(path);
    std::array<QString, 2> names;
    // The manifest is read with a size cap and fills in the picture entry names.
    CoverFile cover = CoverManifest::read(zip.read(CoverManifest::Name, CoverManifest::MostBytes), &names);
    for (int n : {1, 2}) {
        const QString& entry = names[size_t(n - 1)];
        if (entry.isEmpty())
            continue;
        Slot& slot = cover.slot(n);
        // Each picture entry is read with its own size cap.
        const QByteArray bytes = zip.read(entry, PictureLimits::MaxCodedBytes);
        slot.picture = decode(bytes, entry, n);
        // The bytes are kept only for a picture opened from a file, so a later save can write them
        // back unchanged.
        if (slot.opened)
            slot.source = bytes;
    }
    return cover;
}

QString CoverFile::leftOutNotice(const QString& text) const
{
    // The keys are joined with ", ", e.g. "a, b" for two keys.
    return leftOut.isEmpty() ? QString() : text.arg(leftOut.join(QStringLiteral(", ")));
}

bool CoverFile::isCoverFileName(const QString& path)
{
    // Any case matches, so "Cover.TESSALY" counts.
    return path.endsWith(Extension, Qt::CaseInsensitive);
}

} // namespace tessaly
