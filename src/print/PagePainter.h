#pragma once

#include "catalogue/SlotGeometry.h"
#include "print/DeviceUnits.h"
#include "text/TextItem.h"

#include <QImage>
#include <QString>

#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace tessaly {

// A job's sheets as drawn so far, kept until the job ends so that a job failing half-way sends
// nothing, then painted onto any paged device in its pixels.
class PagePainter {
public:
    // How the sheets go out.
    struct Run {
        int repeats = 1;     // the sheets are painted this often, one after the other
        int orientation = 1; // of the first sheet of each repeat: 1 portrait, 2 landscape
        bool grey = false;   // pictures made grey first
    };

    bool empty() const { return m_items.empty(); }

    void setPosition(Length x, Length y);
    // A line whose top is at the current position; the position moves to the next line's start in
    // the device's default font.
    void addLine(const QString& text, const QPaintDevice& device);
    void addPicture(const QImage& picture, const SlotGeometry& onSheet);
    void addFrame(const SlotGeometry& onSheet);
    void addText(const TextItem& item, const SlotGeometry& onSheet);
    // What follows goes on a new sheet in this orientation, from the printable area's corner.
    void addSheet(int orientation);

    // Paints the sheets with a painter active on target. Pictures are let go of as they are drawn.
    void paint(QPainter& painter, QPagedPaintDevice& target, const DeviceUnits& units, const Run& run);

private:
    struct Item {
        QString text;    // a text line when picture is null
        QImage picture;
        SlotGeometry onSheet; // text: only the top-left counts
        bool frame = false;
        int pageBreak = 0; // the next sheet's orientation; 0 for no break
        std::optional<TextItem> label = {}; // a text item fitted into onSheet
    };

    std::vector<Item> m_items;
    // The current position on the sheet.
    Length m_x = DeviceUnits::printableCorner();
    Length m_y = DeviceUnits::printableCorner();
};

} // namespace tessaly
