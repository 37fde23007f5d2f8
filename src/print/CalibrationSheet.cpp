/*
 * Prints the calibration page through PrinterInterface with fixed job settings. It writes the
 * lines from instructions(), then a letter beside each of the three crosses, then the frame, the
 * lines from A to B and from A to C, and finally the crosses. Every line is one black one-pixel
 * picture drawn into a rectangle StrokeCm thick, centred on the ideal line.
 */
#include "print/CalibrationSheet.h"

#include "print/PrinterCalibration.h"
#include "print/PrinterInterface.h"

#include <QImage>

namespace tessaly {

// Both checks fail the build if B or C moves off PrinterCalibration::LineCm from A, so the printed
// lines keep the length the calibration takes as exact.
static_assert(CalibrationSheet::CrossB.x() - CalibrationSheet::CrossA.x() == PrinterCalibration::LineCm);
static_assert(CalibrationSheet::CrossC.y() - CalibrationSheet::CrossA.y() == PrinterCalibration::LineCm);

namespace {

// The vertical step between instruction lines: the five lines start at y = 19 cm and the last
// lands at 19 + 4 × 0.6 = 21.4 cm.
constexpr double LineSpacingCm = 0.6;

// Strokes are pictures, so the sheet needs nothing of the printer that a cover does not.
const QImage& ink()
{
    // Built once, on first use, and shared by every stroke.
    static const QImage black = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.fill(Qt::black);
        return image;
    }();
    return black;
}

void stroke(PrinterInterface& printer, const QRectF& onSheet)
{
    printer.drawPicture(ink(), SlotGeometry::fromCm(onSheet));
}

void across(PrinterInterface& printer, double left, double right, double y)
{
    // Half a stroke is added past each end, so the strokes meet as full square corners. For
    // example, the frame's top edge covers 0.985 to 20.015 cm across and 0.985 to 1.015 cm down.
    const double half = CalibrationSheet::StrokeCm / 2;
    stroke(printer, QRectF(QPointF(left - half, y - half), QPointF(right + half, y + half)));
}

void down(PrinterInterface& printer, double x, double top, double bottom)
{
    const double half = CalibrationSheet::StrokeCm / 2;
    stroke(printer, QRectF(QPointF(x - half, top - half), QPointF(x + half, bottom + half)));
}

void cross(PrinterInterface& printer, QPointF centre)
{
    // Each arm reaches CrossArmCm from the centre, so a cross spans 1.2 cm each way.
    const double arm = CalibrationSheet::CrossArmCm;
    across(printer, centre.x() - arm, centre.x() + arm, centre.y());
    down(printer, centre.x(), centre.y() - arm, centre.y() + arm);
}

} // namespace

QStringList CalibrationSheet::instructions(const QString& printer)
{
    // Gives whole millimetres, so CrossA's 2.0 cm prints as "20".
    const auto mm = [](double cm) { return QString::number(Length::cm(cm).toMm(), 'f', 0); };
    return {
        QStringLiteral("Tessaly calibration sheet for %1").arg(printer),
        QStringLiteral("Offset across: mm from the paper's left edge to the centre of A, minus %1.").arg(mm(CrossA.x())),
        QStringLiteral("Offset down: mm from the paper's top edge to the centre of A, minus %1.").arg(mm(CrossA.y())),
        QStringLiteral("Lines: cm from the centre of A to the centres of B (across) and C (down)."),
        QStringLiteral("Type the four values into Printer Calibration and save them."),
    };
}

void CalibrationSheet::print(PrinterInterface& printer, const QString& printerName)
{
    // These settings are fixed here and not read from the user's job options, so every sheet
    // prints the same way.
    printer.setColorMode(1);
    printer.setPrintQuality(-3);
    printer.setCopies(1);
    printer.setPaperSize(9);
    printer.setScaleCentimetres();
    printer.setOrientation(1);

    const QStringList lines = instructions(printerName);
    for (int i = 0; i < lines.size(); ++i) {
        // The position is set before each line, moving down LineSpacingCm per line.
        printer.setCurrentPosition(Length::cm(TextStart.x()), Length::cm(TextStart.y() + i * LineSpacingCm));
        printer.printText(lines[i]);
    }
    const char* names[] = {"A", "B", "C"};
    const QPointF crosses[] = {CrossA, CrossB, CrossC};
    for (int i = 0; i < 3; ++i) {
        // Each letter sits 0.3 cm right of its cross centre and 0.7 cm above it.
        printer.setCurrentPosition(Length::cm(crosses[i].x() + 0.3), Length::cm(crosses[i].y() - 0.7));
        printer.printText(QLatin1String(names[i]));
    }

    across(printer, Frame.left(), Frame.right(), Frame.top());
    across(printer, Frame.left(), Frame.right(), Frame.bottom());
    down(printer, Frame.left(), Frame.top(), Frame.bottom());
    down(printer, Frame.right(), Frame.top(), Frame.bottom());
    // The two measured lines, drawn on top of the frame and ending at cross centres B and C.
    across(printer, CrossA.x(), CrossB.x(), CrossA.y());
    down(printer, CrossA.x(), CrossA.y(), CrossC.y());
    for (QPointF centre : {CrossA, CrossB, CrossC})
        cross(printer, centre);
    printer.endDocument();
}

} // namespace tessaly
