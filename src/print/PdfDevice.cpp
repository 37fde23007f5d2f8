/*
 * Wraps a QPdfWriter for the given file, titled Tessaly, on A4 portrait with DeviceUnits' PDF
 * margins in millimetres.
 */
#include "print/PdfDevice.h"

#include "print/DeviceUnits.h"

namespace tessaly {

PdfDevice::PdfDevice(const QString& file)
    : m_writer(file)
{
    m_writer.setTitle(QStringLiteral("Tessaly"));
    m_writer.setCreator(QStringLiteral("Tessaly"));
    m_writer.setPageLayout(layout());
}

QPageLayout PdfDevice::layout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, DeviceUnits::pdfMarginsMm(),
                       QPageLayout::Millimeter);
}

QPagedPaintDevice& PdfDevice::paintDevice() const
{
    // m_writer is mutable, so this const method can hand it out for painting.
    return m_writer;
}

void PdfDevice::setResolution(int dpi)
{
    m_writer.setResolution(dpi);
}

} // namespace tessaly
