#include "print/PagePainter.h"

#include "print/DevicePixels.h"
#include "text/TextPainter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace tessaly {

namespace {

constexpr Length FrameWidth = Length::cm(0.01);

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

void PagePainter::setPosition(Length x, Length y)
{
    m_x = x;
    m_y = y;
}

void PagePainter::addLine(const QString& text, const QPaintDevice& device)
{
    m_items.push_back({text, QImage(), {m_x, m_y, Length(), Length()}});
    m_x = DeviceUnits::printableCorner();
    m_y += Length::devicePixels(QFontMetricsF(QFont(), &device).lineSpacing(), device.logicalDpiY());
}

void PagePainter::addPicture(const QImage& picture, const SlotGeometry& onSheet)
{
    m_items.push_back({QString(), picture, onSheet});
}

void PagePainter::addFrame(const SlotGeometry& onSheet)
{
    m_items.push_back({QString(), QImage(), onSheet, true});
}

void PagePainter::addText(const TextItem& item, const SlotGeometry& onSheet)
{
    m_items.push_back({QString(), QImage(), onSheet, false, 0, item});
}

void PagePainter::addSheet(int orientation)
{
    m_items.push_back({QString(), QImage(), SlotGeometry(), false, orientation});
    m_x = m_y = DeviceUnits::printableCorner();
}

void PagePainter::paint(QPainter& painter, QPagedPaintDevice& target, const DeviceUnits& units, const Run& run)
{
    // A picture drawn twice at one size is scaled once and shares its copy, so the engine embeds it
    // once. A single page keeps nothing: each picture is scaled, drawn and let go before the next,
    // so one full picture and one scaled copy at most are alive beyond what the caller holds.
    std::map<std::tuple<qint64, int, int>, QImage> scaled;
    // A sheet of another orientation takes effect from the next sheet on.
    const auto nextSheet = [&target](int orientation) {
        target.setPageOrientation(pageOrientation(orientation));
        target.newPage();
    };
    for (int i = 0; i < run.repeats; ++i) {
        if (i > 0)
            nextSheet(run.orientation);
        for (Item& item : m_items) {
            if (item.pageBreak) {
                nextSheet(item.pageBreak);
                continue;
            }
            const QRectF device = units.rect(item.onSheet);
            if (item.frame) {
                drawFrameLine(painter, device, units.pixels(FrameWidth));
                continue;
            }
            if (item.label) {
                // Laid out at the box's size on paper; the calibrated rectangle only stretches it.
                TextPainter::paint(painter, *item.label, item.onSheet.toCm().size(), device);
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
                if (run.grey)
                    picture = picture.convertToFormat(QImage::Format_Grayscale8);
                if (run.repeats == 1 && !std::any_of(m_items.begin(), m_items.end(), [&](const Item& other) {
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
}

} // namespace tessaly
