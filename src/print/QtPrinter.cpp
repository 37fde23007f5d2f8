#include "print/QtPrinter.h"

#include "base/RuntimeError.h"
#include "print/CupsQueue.h"
#include "print/PdfDevice.h"
#include "print/PrinterDevice.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <utility>

namespace tessaly {

namespace {

RuntimeError printerError(const QString& detail)
{
    return {Err::PrinterError, RuntimeError::describe(Err::PrinterError) + QStringLiteral(": ") + detail};
}

void checkOrientation(int orientation)
{
    if (orientation != 1 && orientation != 2)
        throw printerError(
            QStringLiteral("orientation %1 is neither 1 (portrait) nor 2 (landscape)").arg(orientation));
}

} // namespace

QtPrinter::QtPrinter()
    : QtPrinter(std::make_unique<PrinterDevice>())
{
}

QtPrinter::QtPrinter(QPrinter& target)
    : QtPrinter(std::make_unique<PrinterDevice>(target))
{
}

QtPrinter::QtPrinter(std::unique_ptr<PrintDevice> device)
    : m_device(std::move(device))
{
}

std::unique_ptr<QtPrinter> QtPrinter::forPdf(const QString& outputFile)
{
    return std::unique_ptr<QtPrinter>(new QtPrinter(std::make_unique<PdfDevice>(outputFile)));
}

std::unique_ptr<QPrinter> QtPrinter::pdfSheet()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageLayout(PdfDevice::layout());
    return printer;
}

QtPrinter::~QtPrinter() = default;

QPrinter& QtPrinter::qprinter()
{
    QPrinter* printer = m_device->printer();
    Q_ASSERT(printer);
    return *printer;
}

int QtPrinter::resolution() const
{
    return m_device->paintDevice().logicalDpiX();
}

QPrinter& QtPrinter::printerForSetup()
{
    if (CupsQueue::noneInstalled())
        throw RuntimeError::of(Err::NoDefaultPrinter);
    return qprinter();
}

// Every job setting comes before the job's drawing, so a page still collected here belongs to a job
// that failed half-way: it is dropped rather than printed with the next job.
void QtPrinter::prepareJobSetting()
{
    m_page = {};
    m_device->prepareJob();
}

void QtPrinter::setColorMode(int mode)
{
    prepareJobSetting();
    if (mode != 1 && mode != 2)
        throw printerError(QStringLiteral("colour mode %1 is neither 1 (monochrome) nor 2 (colour)").arg(mode));
    m_device->setGrey(mode == 1);
}

// Quality codes become resolutions. A printer that lists its resolutions (QPrinterInfo's
// supportedResolutions, the Resolution choices of the queue) prints -2 at the lowest, -4 at the
// highest and -3 at the queue's default, the resolution its driver renders at unless told otherwise
// (the middle entry of the sorted list when the queue names no default). A printer without a list
// (PDF output) prints -2, -3 and -4 at 150, 300 and 600 dpi. A positive value is a resolution in
// dpi; a printer with a list refuses one that is not on it (482). Zero and other negative values are
// refused (482).
int QtPrinter::resolutionFor(int quality)
{
    prepareJobSetting();
    const std::optional<CupsQueue> queue = m_device->queue();
    const QList<int> listed = queue ? queue->resolutions() : QList<int>();
    if (quality >= -4 && quality <= -2) {
        if (listed.isEmpty())
            return QList<int>{150, 300, 600}.at(-quality - 2);
        if (quality == -2)
            return listed.front();
        if (quality == -4)
            return listed.back();
        const int standard = queue->defaultResolution();
        return listed.contains(standard) ? standard : listed.at((listed.size() - 1) / 2);
    }
    if (quality > 0) {
        if (!listed.isEmpty() && !listed.contains(quality))
            throw printerError(QStringLiteral("%1 does not print at %2 dpi").arg(m_device->name()).arg(quality));
        return quality;
    }
    throw printerError(QStringLiteral("print quality %1 is not a quality code or resolution").arg(quality));
}

void QtPrinter::setPrintQuality(int quality)
{
    m_device->setResolution(resolutionFor(quality));
}

void QtPrinter::setCopies(int copies)
{
    prepareJobSetting();
    if (copies < 1)
        throw printerError(QStringLiteral("%1 copies cannot be printed").arg(copies));
    m_device->setCopies(copies);
}

void QtPrinter::setPaperSize(int code)
{
    prepareJobSetting();
    if (code != 9)
        throw printerError(QStringLiteral("paper size %1 is not A4 (9)").arg(code));
    m_device->paintDevice().setPageSize(QPageSize(QPageSize::A4));
}

// Centimetres are the only unit this printer takes; the call stays part of the job's settings.
void QtPrinter::setScaleCentimetres()
{
    prepareJobSetting();
}

void QtPrinter::setOrientation(int orientation)
{
    prepareJobSetting();
    checkOrientation(orientation);
    m_orientation = orientation;
    m_device->paintDevice().setPageOrientation(orientation == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
}

void QtPrinter::printText(const QString& text)
{
    m_page.addLine(text, m_device->paintDevice());
}

void QtPrinter::setCurrentPosition(Length x, Length y)
{
    m_page.setPosition(x, y);
}

void QtPrinter::drawPicture(const QImage& picture, const SlotGeometry& onSheet)
{
    if (picture.isNull())
        throw RuntimeError::of(Err::InvalidPicture);
    m_page.addPicture(picture, onSheet);
}

void QtPrinter::drawFrame(const SlotGeometry& onSheet)
{
    m_page.addFrame(onSheet);
}

void QtPrinter::drawText(const TextItem& item, const SlotGeometry& onSheet)
{
    m_page.addText(item, onSheet);
}

void QtPrinter::newPage(int orientation)
{
    checkOrientation(orientation);
    m_page.addSheet(orientation);
}

void QtPrinter::endDocument()
{
    PagePainter page = std::exchange(m_page, {});
    if (page.empty())
        return;
    const std::optional<CupsQueue> queue = m_calibration ? m_device->queue() : std::nullopt;
    const auto calibration = queue ? m_calibration->read(queue->name()) : std::nullopt;
    QPagedPaintDevice& target = m_device->paintDevice();
    const DeviceUnits units(target.logicalDpiX(), m_device->printableCorner(), calibration);

    QPainter painter;
    if (!painter.begin(&target))
        throw printerError(QStringLiteral("%1 did not accept the job").arg(m_device->name()));
    page.paint(painter, target, units, {m_device->repeats(), m_orientation, m_device->greyPictures()});
    if (!painter.end() || m_device->failed())
        throw printerError(QStringLiteral("%1 could not finish the job").arg(m_device->name()));
}

int QtPrinter::copies() const
{
    return m_device->copies();
}

PrinterDescription QtPrinter::describeDefault() const
{
    const std::optional<CupsQueue> queue = CupsQueue::systemDefault();
    if (!queue)
        throw RuntimeError::of(Err::NoDefaultPrinter);
    return queue->describe();
}

} // namespace tessaly
