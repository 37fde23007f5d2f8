#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace tessaly {

class PrinterInterface;

// The page a user measures to calibrate a printer. It goes through the same printer calls as a
// cover, uncorrected, so what is measured is the printer itself. Positions are in centimetres from
// the paper's top-left corner of a portrait A4 sheet.
class CalibrationSheet {
public:
    // The offsets are measured at cross A; the lines run from A to B (across) and A to C (down).
    static constexpr QPointF CrossA{2.0, 2.0};
    static constexpr QPointF CrossB{17.0, 2.0};
    static constexpr QPointF CrossC{2.0, 17.0};
    static constexpr double CrossArmCm = 0.6;
    static constexpr QRectF Frame{1.0, 1.0, 19.0, 27.7};
    static constexpr double StrokeCm = 0.03;
    static constexpr QPointF TextStart{2.0, 19.0};

    // What the sheet says, the printer's name in its title.
    static QStringList instructions(const QString& printer);
    // Throws RuntimeError as the printer does.
    static void print(PrinterInterface& printer, const QString& printerName);
};

} // namespace tessaly
