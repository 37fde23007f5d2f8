/*
 * Puts pictures into a document's slots from chosen files, drops and scans, and writes slot
 * pictures back out, reporting on the status line. Opened and dropped files both go through load,
 * which reads the settings, the file's header and the decoded picture before touching the
 * document, then passes picture, information line, frame and source bytes to loadPicture in one
 * call. The frame is wanted only when the BoxAroundCover setting and the cover type both allow it.
 */
#include "document/CoverSlots.h"

#include "document/CoverDocument.h"
#include "document/StatusLine.h"
#include "base/RuntimeError.h"
#include "base/StatusText.h"
#include "imaging/CImageInfo.h"
#include "imaging/PictureFile.h"
#include "imaging/PictureLimits.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace tessaly {

namespace {
QString opening(const QString& caption)
{
    return StatusText::status(QStringLiteral("Opening ") + caption);
}
const QString Loading = StatusText::status(QStringLiteral("Loading.."));

// The file's bytes as opened, for a cover file to keep; none where the file is too large to keep
// whole or cannot be read again (the picture then goes into a cover file as pixels).
QByteArray sourceBytes(const QString& path)
{
    QFile file(path);
    // The size is checked before opening, so a file over MaxCodedBytes is never read, and its
    // picture goes into a cover file as pixels.
    if (file.size() > PictureLimits::MaxCodedBytes || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
} // namespace

CoverSlots::CoverSlots(CoverDocument& document, StatusLine& status, SettingsFile& settings)
    : m_document(document)
    , m_status(status)
    , m_settings(settings)
{
}

void CoverSlots::openCancelled()
{
    m_status.setText(StatusText::Ready);
}

bool CoverSlots::openFile(int slot, const QString& path)
{
    return openFile(slot, path, [&path] { return PictureFile::load(path); });
}

bool CoverSlots::openFile(int slot, const QString& path, const std::function<QImage()>& decode)
{
    // The two slots set the same status texts in opposite order: for slot 1 the caption's text
    // comes last, for slot 2 the loading text does.
    if (slot == 1) {
        m_status.setText(Loading);
        m_status.setText(opening(m_document.caption(1)));
    } else {
        m_status.setText(opening(m_document.caption(2)));
        m_status.setText(Loading);
    }
    return load(slot, path, decode);
}

bool CoverSlots::drop(int slot, const QMimeData* data)
{
    // Image data takes precedence over file links when a drop carries both.
    if (data->hasImage()) {
        const QImage bitmap = qvariant_cast<QImage>(data->imageData());
        // Image data that does not convert to a picture yields a null image, which is refused.
        if (bitmap.isNull()) {
            m_status.setText(StatusText::status(QStringLiteral("The Dropped Picture Is Empty")));
            return false;
        }
        // A picture from another program arrives as it is, unframed, as it always has.
        m_document.placeBitmap(slot, bitmap);
        return true;
    }
    const QString refusal = dropRefusal(data);
    if (!refusal.isEmpty()) {
        m_status.setText(StatusText::status(refusal));
        return false;
    }
    m_status.setText(opening(m_document.caption(slot)));
    // Only the first link is loaded; dropRefusal has already checked that it is a local file with
    // a picture name.
    const QString file = data->urls().constFirst().toLocalFile();
    return load(slot, file, [&file] { return PictureFile::load(file); });
}

void CoverSlots::importPicture(int slot, const QImage& picture)
{
    // Any value other than "0" turns the information line on.
    const bool info = m_settings.read(SettingsKeys::ShowFileInfo) != QLatin1String("0");
    m_document.loadPicture(slot, picture, info ? PictureFile::infoLine(picture) : QString(), frameWanted());
    m_status.setText(StatusText::Ready);
}

QString CoverSlots::dropRefusal(const QMimeData* data)
{
    if (!data->hasUrls() || data->urls().isEmpty())
        return QStringLiteral("Only Picture Files Can Be Dropped Here");
    const QUrl first = data->urls().constFirst();
    if (!first.isLocalFile())
        return QStringLiteral("Only Files On This Computer Can Be Dropped: ") + first.toDisplayString();
    if (!PictureFile::isReadableName(first.toLocalFile()))
        return QStringLiteral("Not A Picture Format: ") + first.fileName();
    return {};
}

// Everything that can fail happens before the slot is touched, so a file that does not load
// leaves picture and information line as they were and only the status tells, naming the file.
bool CoverSlots::load(int slot, const QString& path, const std::function<QImage()>& decode)
{
    try {
        const bool info = m_settings.read(SettingsKeys::ShowFileInfo) != QLatin1String("0");
        CImageInfo header;
        // The header is read only when the information line will be shown.
        if (info)
            header.ReadImageInfo(path);
        const QImage picture = decode();
        // With the line off, the other slot's line is cleared too: slot 1 clears slot 2's and slot
        // 2 clears slot 1's.
        if (!info)
            m_document.setInfoLine(3 - slot, QString());
        m_document.loadPicture(slot, picture, info ? infoLine(path, header, picture) : QString(), frameWanted(),
                               sourceBytes(path));
        m_status.setText(StatusText::Ready);
        return true;
    } catch (const RuntimeError& e) {
        m_status.setText(StatusText::error(e) + QStringLiteral(": ") + path);
        return false;
    }
}

QString CoverSlots::save(int slot, const QString& path)
{
    const QImage& picture = m_document.picture(slot);
    // An empty slot throws before any file is written.
    if (picture.isNull())
        throw RuntimeError::of(Err::InvalidPicture);
    const QString written = PictureFile::save(picture, path);
    m_status.setText(StatusText::status(QStringLiteral("Save Complete")));
    return written;
}

QString CoverSlots::infoLine(const QString& path, const CImageInfo& header, const QImage& decoded)
{
    // A header type the reader does not know falls back to describing the decoded picture.
    if (header.ImageType() == CImageInfo::Unknown)
        return PictureFile::infoLineFromDecoder(path, decoded);
    return PictureFile::infoLine(header);
}

bool CoverSlots::frameWanted()
{
    return m_settings.read(SettingsKeys::BoxAroundCover) != QLatin1String("0") && m_document.coverTypeFramed();
}

} // namespace tessaly
