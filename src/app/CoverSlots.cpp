/*
 * Carries a picture file or a drop into one of the document's two slots, keeping the status line
 * and the information line in step, and writes a slot's picture back to a file. Loading goes
 * through PictureFile::load and then applyFrame before the picture reaches the document.
 * RuntimeErrors from opening and dropping are caught and shown as error status text. save lets its
 * RuntimeError reach the caller.
 */
#include "app/CoverSlots.h"

#include "app/CoverDocument.h"
#include "app/StatusLine.h"
#include "base/RuntimeError.h"
#include "base/StatusText.h"
#include "catalogue/CoverCatalogue.h"
#include "imaging/CImageInfo.h"
#include "imaging/PictureFile.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QMimeData>
#include <QUrl>

namespace tessaly {

namespace {
QString opening(const QString& caption)
{
    return StatusText::status(QStringLiteral("Opening ") + caption);
}
// Built once, at namespace scope, and reused for every load.
const QString Loading = StatusText::status(QStringLiteral("Loading.."));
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

void CoverSlots::openFile(int slot, const QString& path)
{
    try {
        // Slot 1 shows Loading and then Opening, while slot 2 shows them in the reverse order. The
        // later text stays until Ready or an error replaces it.
        if (slot == 1) {
            m_status.setText(Loading);
            m_status.setText(opening(m_document.caption(1)));
        } else {
            m_status.setText(opening(m_document.caption(2)));
            m_status.setText(Loading);
        }
        m_document.enableButtons(slot);
        // Runs before the file is decoded, so the information line is already set if the load then
        // throws.
        showInfo(slot, path);
        QImage picture = PictureFile::load(path);
        applyFrame(picture);
        m_document.setPicture(slot, picture);
        m_status.setText(StatusText::Ready);
    } catch (const RuntimeError& e) {
        reportError(e);
    }
}

bool CoverSlots::drop(int slot, const QMimeData* data)
{
    // Image data wins over URLs. A dropped bitmap goes in as it is, with no frame, information
    // line or status text.
    if (data->hasImage()) {
        const QImage bitmap = qvariant_cast<QImage>(data->imageData());
        if (bitmap.isNull())
            return false;
        m_document.setPicture(slot, bitmap);
        return true;
    }
    if (!data->hasUrls() || data->urls().isEmpty())
        return false;
    const QUrl first = data->urls().constFirst();
    // Only the first URL counts. It must be a local file with a picture extension, otherwise the
    // drop is refused.
    if (!first.isLocalFile() || !PictureFile::hasPictureExtension(first.toLocalFile()))
        return false;
    const QString path = first.toLocalFile();
    try {
        m_status.setText(opening(m_document.caption(slot)));
        m_document.enableButtons(slot);
        QImage picture = PictureFile::load(path);
        // The slot gets the unframed picture here and the framed one further down.
        m_document.setPicture(slot, picture);
        showInfo(slot, path);
        // The framed copy is made from the decoded picture rather than by reading the file again.
        applyFrame(picture);
        m_document.setPicture(slot, picture);
        m_status.setText(StatusText::Ready);
        return true;
    } catch (const RuntimeError& e) {
        reportError(e);
        return false;
    }
}

QString CoverSlots::save(int slot, const QString& path)
{
    const QImage& picture = m_document.picture(slot);
    // An empty slot throws before any file is touched.
    if (picture.isNull())
        throw RuntimeError::of(Err::InvalidPicture);
    const QString written = PictureFile::save(picture, path);
    m_status.setText(StatusText::status(QStringLiteral("Save Complete")));
    return written;
}

void CoverSlots::showInfo(int slot, const QString& path)
{
    // A value of "0" clears the lines of both slots, not just this one. Any other value shows this
    // slot's file information.
    if (m_settings.read(SettingsKeys::ShowFileInfo) == QLatin1String("0")) {
        m_document.setInfoLine(1, QString());
        m_document.setInfoLine(2, QString());
        return;
    }
    CImageInfo info;
    info.ReadImageInfo(path);
    m_document.setInfoLine(slot, PictureFile::infoLine(info));
}

void CoverSlots::applyFrame(QImage& picture)
{
    // Draws into the picture in place, unless BoxAroundCover is "0" or the cover type is the
    // sticky label.
    if (m_settings.read(SettingsKeys::BoxAroundCover) != QLatin1String("0") &&
        m_document.coverType() != QLatin1String(CoverCatalogue::StickyLabel))
        PictureFile::drawFrame(picture);
}

void CoverSlots::reportError(const RuntimeError& error)
{
    m_status.setText(StatusText::error(error));
}

} // namespace tessaly
