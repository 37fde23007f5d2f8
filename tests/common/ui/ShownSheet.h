#pragma once

#include <QImage>

class QPrintPreviewWidget;
class QPrinter;

namespace tessaly::test {

// The one sheet a preview widget shows of the printer's paper, rendered from its scene at dpi, paper
// edge to paper edge; a null image unless it shows exactly one sheet.
QImage shownSheet(const QPrintPreviewWidget& preview, const QPrinter& printer, int dpi);

} // namespace tessaly::test
