#pragma once

#include "base/RuntimeError.h"
#include "catalogue/SlotGeometry.h"
#include "text/TextItem.h"

#include <QImage>
#include <QString>

namespace tessaly {

// What the main window shows about the system's default printer.
struct PrinterDescription {
    QString deviceName; // queue name
    QString driverName; // make and model
    QString port;       // device URI
};

// Everything printing asks of a printer. Job settings come first, in the order colour mode, quality,
// copies, paper size, scale, orientation; then text and pictures; endDocument sends the job.
// Every operation may throw RuntimeError.
class PrinterInterface {
public:
    virtual ~PrinterInterface() = default;

    // 1 monochrome, 2 colour.
    virtual void setColorMode(int mode) = 0;
    // -2 low, -3 medium, -4 high, or a positive resolution in dots per inch.
    virtual void setPrintQuality(int quality) = 0;
    virtual void setCopies(int copies) = 0;
    // 9 is A4, the only paper the covers are laid out for.
    virtual void setPaperSize(int code) = 0;
    // Positions and sizes are lengths, positions measured from the sheet's top-left corner.
    virtual void setScaleCentimetres() = 0;
    // 1 portrait, 2 landscape.
    virtual void setOrientation(int orientation) = 0;

    // One line in the printer's default font with its top at the current position; the position then
    // moves to the start of the next line. A job's first line starts at the printable area's corner.
    virtual void printText(const QString& text) = 0;
    virtual void setCurrentPosition(Length x, Length y) = 0;
    // Stretches the picture into the rectangle, proportions not kept.
    virtual void drawPicture(const QImage& picture, const SlotGeometry& onSheet) = 0;
    // A thin black line along the inside of the rectangle, the same width at any resolution.
    virtual void drawFrame(const SlotGeometry& onSheet) = 0;
    // The item fitted into the rectangle and drawn over what lies there, as text a PDF keeps.
    virtual void drawText(const TextItem& item, const SlotGeometry& onSheet) = 0;
    // What follows goes on a new sheet of the same job, in the orientation given (1 portrait,
    // 2 landscape); the current position goes back to the printable area's corner. A printer that
    // holds one sheet only refuses (482) rather than drawing the sheets over each other.
    virtual void newPage(int /*orientation*/) { throw RuntimeError::of(Err::PrinterError); }
    // Sends everything drawn since the job's settings as one job.
    virtual void endDocument() = 0;
    // Copies of the last job, as the printer reports them.
    virtual int copies() const = 0;

    virtual PrinterDescription describeDefault() const = 0;
};

} // namespace tessaly
