#include "app/CoverSlots.h"

#include "base/RuntimeError.h"
#include "app/SlotView.h"
#include "catalogue/CoverCatalogue.h"
#include "imaging/CImageInfo.h"
#include "imaging/PictureFile.h"
#include "settings/SettingsFile.h"

#include <QMimeData>
#include <QUrl>

namespace tessaly {

namespace {
const QString Opening = QStringLiteral("Status: Opening ");
const QString Loading = QStringLiteral("Status: Loading..");
} // namespace

CoverSlots::CoverSlots(SlotView& view, SettingsFile& settings)
    : m_view(view)
    , m_settings(settings)
{
}

void CoverSlots::openCancelled()
{
    m_view.setStatus(QString::fromLatin1(Ready));
}

void CoverSlots::openFile(int slot, const QString& path)
{
    try {
        if (slot == 1) {
            m_view.setStatus(Loading);
            m_view.setStatus(Opening + m_view.slotCaption(1));
        } else {
            m_view.setStatus(Opening + m_view.slotCaption(2));
            m_view.setStatus(Loading);
        }
        m_view.enableSlotButtons(slot);
        showInfo(slot, path);
        QImage picture = PictureFile::load(path);
        applyFrame(picture);
        m_view.setSlotPicture(slot, picture);
        m_view.setStatus(QString::fromLatin1(Ready));
    } catch (const RuntimeError& e) {
        reportError(e);
    }
}

bool CoverSlots::drop(int slot, const QMimeData* data)
{
    if (data->hasImage()) {
        const QImage bitmap = qvariant_cast<QImage>(data->imageData());
        if (bitmap.isNull())
            return false;
        m_view.setSlotPicture(slot, bitmap);
        return true;
    }
    if (!data->hasUrls() || data->urls().isEmpty())
        return false;
    const QUrl first = data->urls().constFirst();
    if (!first.isLocalFile() || !PictureFile::hasPictureExtension(first.toLocalFile()))
        return false;
    const QString path = first.toLocalFile();
    try {
        m_view.setStatus(Opening + m_view.slotCaption(slot));
        m_view.enableSlotButtons(slot);
        QImage picture = PictureFile::load(path);
        m_view.setSlotPicture(slot, picture);
        showInfo(slot, path);
        // The framed copy is made from the decoded picture rather than by reading the file again.
        applyFrame(picture);
        m_view.setSlotPicture(slot, picture);
        m_view.setStatus(QString::fromLatin1(Ready));
        return true;
    } catch (const RuntimeError& e) {
        reportError(e);
        return false;
    }
}

QString CoverSlots::save(int slot, const QString& path)
{
    const QImage picture = m_view.slotPicture(slot);
    if (picture.isNull())
        throw RuntimeError::of(Err::InvalidPicture);
    const QString written = PictureFile::save(picture, path);
    m_view.setStatus(QStringLiteral("Status: Save Complete"));
    return written;
}

void CoverSlots::showInfo(int slot, const QString& path)
{
    if (m_settings.read(QStringLiteral("ShowFileInfo")) == QLatin1String("0")) {
        m_view.setInfoLine(1, QString());
        m_view.setInfoLine(2, QString());
        return;
    }
    CImageInfo info;
    info.ReadImageInfo(path);
    m_view.setInfoLine(slot, PictureFile::infoLine(info));
}

void CoverSlots::applyFrame(QImage& picture)
{
    if (m_settings.read(QStringLiteral("BoxAroundCover")) != QLatin1String("0") &&
        m_view.coverTypeText() != QLatin1String(CoverCatalogue::StickyLabel))
        PictureFile::drawFrame(picture);
}

void CoverSlots::reportError(const RuntimeError& error)
{
    m_view.setStatus(QStringLiteral("Status: Error! ") + error.numbered());
}

} // namespace tessaly
