#pragma once

#include "text/TextItem.h"
#include "text/TextLayout.h"

#include <QRectF>
#include <QSizeF>

class QPainter;

namespace tessaly {

// Draws a text item into its box on any painter: screen, preview, printer or PDF. The text stays
// text (a PDF embeds the font, so it can be searched and selected); an outline or shadow is drawn
// as shapes beneath it, so it is not read twice.
class TextPainter {
public:
    // The box in the device's pixels, dpi the device's resolution.
    static TextLayout paint(QPainter& painter, const TextItem& item, const QRectF& device, double dpi);
    // Laid out in a box of boxCm and drawn stretched over the device rectangle: a calibrated
    // printer's rectangle differs a little from the box's size, and text follows it as pictures do.
    static TextLayout paint(QPainter& painter, const TextItem& item, QSizeF boxCm, const QRectF& device);
};

} // namespace tessaly
