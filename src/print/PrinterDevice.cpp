#include "print/PrinterDevice.h"

#include "base/RuntimeError.h"

#include <QPrinter>

namespace tessaly {

PrinterDevice::PrinterDevice()
    : m_owned(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , m_printer(*m_owned)
{
    m_printer.setDocName(QStringLiteral("Tessaly"));
}

PrinterDevice::PrinterDevice(QPrinter& borrowed)
    : m_printer(borrowed)
{
}

PrinterDevice::~PrinterDevice() = default;

QPagedPaintDevice& PrinterDevice::paintDevice() const
{
    return m_printer;
}

QString PrinterDevice::name() const
{
    return m_printer.printerName();
}

bool PrinterDevice::toQueue() const
{
    return m_printer.outputFormat() == QPrinter::NativeFormat;
}

std::optional<CupsQueue> PrinterDevice::queue() const
{
    if (!toQueue())
        return std::nullopt;
    return CupsQueue(m_printer.printerName());
}

// Without a usable printer (none chosen, or Qt fell back to PDF output without a file) the default
// printer is taken; when there is none the job stops with 484. A printer owned elsewhere is drawn on
// as its owner set it up.
void PrinterDevice::prepareJob()
{
    if (!m_owned)
        return;
    const bool usable = toQueue() ? !m_printer.printerName().isEmpty() : !m_printer.outputFileName().isEmpty();
    if (usable)
        return;
    const std::optional<CupsQueue> fallback = CupsQueue::systemDefault();
    if (!fallback)
        throw RuntimeError::of(Err::NoDefaultPrinter);
    m_printer.setPrinterName(fallback->name());
}

void PrinterDevice::setGrey(bool grey)
{
    m_printer.setColorMode(grey ? QPrinter::GrayScale : QPrinter::Color);
}

// The queue's driver is told the resolution too: otherwise it renders at its own default and
// the pictures, scaled for this resolution, are resampled once more or sent too large.
void PrinterDevice::setResolution(int dpi)
{
    m_printer.setResolution(dpi);
    if (toQueue())
        CupsQueue::setJobOption(m_printer, QStringLiteral("Resolution"), QStringLiteral("%1dpi").arg(dpi));
}

void PrinterDevice::setCopies(int copies)
{
    m_printer.setCopyCount(copies);
}

int PrinterDevice::copies() const
{
    return m_printer.copyCount();
}

int PrinterDevice::repeats() const
{
    return m_printer.supportsMultipleCopies() ? 1 : m_printer.copyCount();
}

// The printable area's top-left is the painter's origin unless the printer was switched to
// full-page mode, where the page rectangle is the whole sheet: the corner is then where the
// margins put it.
QPointF PrinterDevice::printableCorner() const
{
    if (!m_printer.fullPage())
        return {};
    QPageLayout margins = m_printer.pageLayout();
    margins.setMode(QPageLayout::StandardMode);
    return margins.paintRectPixels(m_printer.resolution()).topLeft();
}

bool PrinterDevice::failed() const
{
    return m_printer.printerState() == QPrinter::Error;
}

} // namespace tessaly
