#include "print/QtPrinter.h"

#include "base/RuntimeError.h"
#include "print/DevicePixels.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrintEngine>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace tessaly {

namespace {

constexpr Length FrameWidth = Length::cm(0.01);

RuntimeError printerError(const QString& detail)
{
    return {Err::PrinterError, RuntimeError::describe(Err::PrinterError) + QStringLiteral(": ") + detail};
}

// The device URI is not part of Qt's printer information; libcups has it among the queue's options.
QString deviceUri(const QString& queue)
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests(&dests);
    const QByteArray name = queue.toUtf8();
    const cups_dest_t* dest = cupsGetDest(name.constData(), nullptr, count, dests);
    const char* uri = dest ? cupsGetOption("device-uri", dest->num_options, dest->options) : nullptr;
    const QString result = uri ? QString::fromUtf8(uri) : QString();
    cupsFreeDests(count, dests);
    return result;
}

// Qt's CUPS engine passes this property's name/value list to the job as its options (the key
// is not in Qt's public headers).
const auto CupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The resolution the queue renders at by default: the user's or the queue's Resolution option,
// else the printer's IPP default. Zero when the queue does not say.
int defaultResolution(const QString& queue)
{
    const QByteArray name = queue.toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return 0;
    int dpi = 0;
    if (const char* option = cupsGetOption("Resolution", dest->num_options, dest->options))
        dpi = QString::fromUtf8(option).remove(QStringLiteral("dpi")).section(QLatin1Char('x'), 0, 0).toInt();
    if (dpi <= 0) {
        if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
            if (ipp_attribute_t* attr = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution")) {
                ipp_res_t units = IPP_RES_PER_INCH;
                int y = 0;
                const int x = ippGetResolution(attr, 0, &y, &units);
                dpi = units == IPP_RES_PER_CM ? qRound(x * Length::inches(1).toCm()) : x;
            }
            cupsFreeDestInfo(info);
        }
    }
    cupsFreeDests(1, dest);
    return dpi;
}

QPageLayout::Orientation pageOrientation(int orientation)
{
    return orientation == 1 ? QPageLayout::Portrait : QPageLayout::Landscape;
}

// A picture never goes to the printer with more pixels than it prints at the job's resolution;
// a smaller picture goes as it is and the device stretches it.
QImage atPrintSize(const QImage& picture, const QSizeF& devicePixels)
{
    const QSize size(DevicePixels::clamped(devicePixels.width(), 1, picture.width()),
                     DevicePixels::clamped(devicePixels.height(), 1, picture.height()));
    if (size == picture.size())
        return picture;
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A tenth of a millimetre, as a one-pixel frame was on a picture of common size, and never thinner
// than the device's own dot. The line lies inside the rectangle, so nothing reaches past the cover.
void drawFrameLine(QPainter& painter, const QRectF& device, double framePixels)
{
    const double width = std::max(1.0, framePixels);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const QRectF outer = device;
    const QRectF inner = outer.adjusted(width, width, -width, -width);
    QPainterPath ring;
    ring.addRect(outer);
    if (inner.isValid())
        ring.addRect(inner);
    painter.drawPath(ring);
    painter.restore();
}

} // namespace

QtPrinter::QtPrinter()
    : m_printer(new QPrinter(QPrinter::HighResolution), Release{true})
{
    m_printer->setDocName(QStringLiteral("Tessaly"));
}

QtPrinter::QtPrinter(QPrinter& target)
    : m_printer(&target, Release{false})
{
}

QtPrinter::QtPrinter(const QString& pdfFile)
    : m_printer(nullptr, Release{})
    , m_pdf(std::make_unique<QPdfWriter>(pdfFile))
{
    m_pdf->setTitle(QStringLiteral("Tessaly"));
    m_pdf->setCreator(QStringLiteral("Tessaly"));
}

void QtPrinter::Release::operator()(QPrinter* printer) const
{
    if (owned)
        delete printer;
}

QPageLayout QtPrinter::pdfLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, DeviceUnits::pdfMarginsMm(),
                       QPageLayout::Millimeter);
}

std::unique_ptr<QtPrinter> QtPrinter::forPdf(const QString& outputFile)
{
    std::unique_ptr<QtPrinter> printer(new QtPrinter(outputFile));
    printer->m_pdf->setPageLayout(pdfLayout());
    return printer;
}

std::unique_ptr<QPrinter> QtPrinter::pdfSheet()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageLayout(pdfLayout());
    return printer;
}

QtPrinter::~QtPrinter() = default;

QPrinter& QtPrinter::qprinter()
{
    Q_ASSERT(m_printer);
    return *m_printer;
}

QPagedPaintDevice& QtPrinter::device() const
{
    if (m_pdf)
        return *m_pdf;
    return *m_printer;
}

int QtPrinter::resolution() const
{
    return device().logicalDpiX();
}

bool QtPrinter::toPrinter() const
{
    return m_printer && m_printer->outputFormat() == QPrinter::NativeFormat;
}

QString QtPrinter::deviceName() const
{
    return m_printer ? m_printer->printerName() : QStringLiteral("PDF");
}

QPrinter& QtPrinter::printerForSetup()
{
    if (QPrinterInfo::availablePrinters().isEmpty())
        throw RuntimeError::of(Err::NoDefaultPrinter);
    return *m_printer;
}

// Every job setting comes before the job's drawing, so a page still collected here belongs to a job
// that failed half-way: it is dropped rather than printed with the next job. Without a usable
// printer (none chosen, or Qt fell back to PDF output without a file) the default printer is
// taken; when there is none the job stops with 484. A printer owned elsewhere, such as a preview's,
// is drawn on as its owner set it up.
void QtPrinter::prepareJobSetting()
{
    m_page.clear();
    m_x = m_y = DeviceUnits::printableCorner();
    if (m_pdf || !m_printer.get_deleter().owned)
        return;
    const bool usable = m_printer->outputFormat() == QPrinter::NativeFormat
                            ? !m_printer->printerName().isEmpty()
                            : !m_printer->outputFileName().isEmpty();
    if (usable)
        return;
    const QPrinterInfo fallback = QPrinterInfo::defaultPrinter();
    if (fallback.isNull())
        throw RuntimeError::of(Err::NoDefaultPrinter);
    m_printer->setPrinterName(fallback.printerName());
}

void QtPrinter::setColorMode(int mode)
{
    prepareJobSetting();
    if (mode != 1 && mode != 2)
        throw printerError(QStringLiteral("colour mode %1 is neither 1 (monochrome) nor 2 (colour)").arg(mode));
    if (m_pdf)
        m_grey = mode == 1;
    else
        m_printer->setColorMode(mode == 1 ? QPrinter::GrayScale : QPrinter::Color);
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
    QList<int> listed = toPrinter() ? QPrinterInfo(*m_printer).supportedResolutions() : QList<int>();
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    if (quality >= -4 && quality <= -2) {
        if (listed.isEmpty())
            return QList<int>{150, 300, 600}.at(-quality - 2);
        if (quality == -2)
            return listed.front();
        if (quality == -4)
            return listed.back();
        const int standard = defaultResolution(m_printer->printerName());
        return listed.contains(standard) ? standard : listed.at((listed.size() - 1) / 2);
    }
    if (quality > 0) {
        if (!listed.isEmpty() && !listed.contains(quality))
            throw printerError(QStringLiteral("%1 does not print at %2 dpi").arg(deviceName()).arg(quality));
        return quality;
    }
    throw printerError(QStringLiteral("print quality %1 is not a quality code or resolution").arg(quality));
}

// The queue's driver is told the resolution too: otherwise it renders at its own default and
// the pictures, scaled for this resolution, are resampled once more or sent too large.
void QtPrinter::setPrintQuality(int quality)
{
    const int dpi = resolutionFor(quality);
    if (m_pdf) {
        m_pdf->setResolution(dpi);
        return;
    }
    m_printer->setResolution(dpi);
    if (!toPrinter())
        return;
    // The list holds name/value pairs; options the printer dialog set stay as they are.
    QStringList options = m_printer->printEngine()->property(CupsOptions).toStringList();
    const QString value = QStringLiteral("%1dpi").arg(dpi);
    qsizetype at = 0;
    while (at + 1 < options.size() && options.at(at) != QLatin1String("Resolution"))
        at += 2;
    if (at + 1 < options.size())
        options[at + 1] = value;
    else
        options = options.mid(0, at) + QStringList{QStringLiteral("Resolution"), value};
    m_printer->printEngine()->setProperty(CupsOptions, options);
}

void QtPrinter::setCopies(int copies)
{
    prepareJobSetting();
    if (copies < 1)
        throw printerError(QStringLiteral("%1 copies cannot be printed").arg(copies));
    if (m_pdf)
        m_pdfCopies = copies;
    else
        m_printer->setCopyCount(copies);
}

void QtPrinter::setPaperSize(int code)
{
    prepareJobSetting();
    if (code != 9)
        throw printerError(QStringLiteral("paper size %1 is not A4 (9)").arg(code));
    device().setPageSize(QPageSize(QPageSize::A4));
}

// Centimetres are the only unit this printer takes; the call stays part of the job's settings.
void QtPrinter::setScaleCentimetres()
{
    prepareJobSetting();
}

void QtPrinter::setOrientation(int orientation)
{
    prepareJobSetting();
    if (orientation != 1 && orientation != 2)
        throw printerError(
            QStringLiteral("orientation %1 is neither 1 (portrait) nor 2 (landscape)").arg(orientation));
    m_orientation = orientation;
    device().setPageOrientation(pageOrientation(orientation));
}

void QtPrinter::printText(const QString& text)
{
    m_page.push_back({text, QImage(), {m_x, m_y, Length(), Length()}});
    m_x = DeviceUnits::printableCorner();
    m_y += Length::devicePixels(QFontMetricsF(QFont(), &device()).lineSpacing(), device().logicalDpiY());
}

void QtPrinter::setCurrentPosition(Length x, Length y)
{
    m_x = x;
    m_y = y;
}

void QtPrinter::drawPicture(const QImage& picture, const SlotGeometry& onSheet)
{
    if (picture.isNull())
        throw RuntimeError::of(Err::InvalidPicture);
    m_page.push_back({QString(), picture, onSheet});
}

void QtPrinter::drawFrame(const SlotGeometry& onSheet)
{
    m_page.push_back({QString(), QImage(), onSheet, true});
}

void QtPrinter::newPage(int orientation)
{
    if (orientation != 1 && orientation != 2)
        throw printerError(
            QStringLiteral("orientation %1 is neither 1 (portrait) nor 2 (landscape)").arg(orientation));
    m_page.push_back({QString(), QImage(), SlotGeometry(), false, orientation});
    m_x = m_y = DeviceUnits::printableCorner();
}

void QtPrinter::endDocument()
{
    std::vector<Item> page = std::exchange(m_page, {});
    m_x = m_y = DeviceUnits::printableCorner();
    if (page.empty())
        return;
    const auto calibration =
        m_calibration && toPrinter() ? m_calibration->read(m_printer->printerName()) : std::nullopt;

    // The printable area's top-left is the painter's origin unless the printer was switched to
    // full-page mode.
    QPagedPaintDevice& target = device();
    const QPointF origin =
        m_printer && m_printer->fullPage() ? m_printer->pageRect(QPrinter::DevicePixel).topLeft() : QPointF();
    const DeviceUnits units(target.logicalDpiX(), origin, calibration);

    QPainter painter;
    if (!painter.begin(&target))
        throw printerError(QStringLiteral("%1 did not accept the job").arg(deviceName()));
    // PDF output knows no copies count: the page is repeated instead.
    const int pages = m_pdf ? m_pdfCopies : m_printer->supportsMultipleCopies() ? 1 : m_printer->copyCount();
    // A picture drawn twice at one size is scaled once and shares its copy, so the engine embeds it
    // once. A single page keeps nothing: each picture is scaled, drawn and let go before the next,
    // so one full picture and one scaled copy at most are alive beyond what the caller holds.
    std::map<std::tuple<qint64, int, int>, QImage> scaled;
    // A sheet of another orientation takes effect from the next sheet on.
    const auto nextSheet = [&target](int orientation) {
        target.setPageOrientation(pageOrientation(orientation));
        target.newPage();
    };
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            nextSheet(m_orientation);
        for (Item& item : page) {
            if (item.pageBreak) {
                nextSheet(item.pageBreak);
                continue;
            }
            const QRectF device = units.rect(item.onSheet);
            if (item.frame) {
                drawFrameLine(painter, device, units.pixels(FrameWidth));
                continue;
            }
            if (item.picture.isNull()) {
                const QSizeF pageSize = target.pageLayout().paintRectPixels(target.logicalDpiX()).size();
                painter.drawText(QRectF(device.topLeft(), pageSize),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, item.text);
                continue;
            }
            const std::tuple key(item.picture.cacheKey(),
                                 DevicePixels::clamped(device.width(), 1, item.picture.width()),
                                 DevicePixels::clamped(device.height(), 1, item.picture.height()));
            auto found = scaled.find(key);
            if (found == scaled.end()) {
                QImage picture = atPrintSize(item.picture, device.size());
                // A printer turns a grey job's pictures grey itself; a PDF file has to hold them so.
                if (m_grey)
                    picture = picture.convertToFormat(QImage::Format_Grayscale8);
                if (pages == 1 && !std::any_of(page.begin(), page.end(), [&](const Item& other) {
                        return &other != &item && other.picture.cacheKey() == item.picture.cacheKey();
                    })) {
                    painter.drawImage(device, picture);
                    item.picture = QImage();
                    continue;
                }
                found = scaled.emplace(key, std::move(picture)).first;
            }
            painter.drawImage(device, found->second);
        }
    }
    if (!painter.end() || (m_printer && m_printer->printerState() == QPrinter::Error))
        throw printerError(QStringLiteral("%1 could not finish the job").arg(deviceName()));
}

int QtPrinter::copies() const
{
    return m_pdf ? m_pdfCopies : m_printer->copyCount();
}

PrinterDescription QtPrinter::describeDefault() const
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw RuntimeError::of(Err::NoDefaultPrinter);
    return {info.printerName(), info.makeAndModel(), deviceUri(info.printerName())};
}

} // namespace tessaly
