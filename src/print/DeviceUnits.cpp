/*
 * Turns sheet centimetres into device pixels. It moves the rectangle from the sheet's corner to
 * the printable corner and normalizes it. It then applies any calibration, scales by the dpi and
 * adds the device's own corner.
 */
#include "print/DeviceUnits.h"

#include "catalogue/SheetFit.h"

namespace tessaly {

DeviceUnits::DeviceUnits(double dpi, QPointF corner, std::optional<PrinterCalibration::Values> calibration)
    : m_dpi(dpi)
    , m_corner(corner)
    , m_calibration(calibration)
{
}

QRectF DeviceUnits::rect(const SlotGeometry& onSheet) const
{
    const double margin = UnprintableMargin.toCm();
    // A slot at x = margin + 1 cm lands 1 cm into the printable area. normalized() turns a
    // negative size into a positive one at the opposite corner.
    QRectF cm =
        QRectF(onSheet.x.toCm() - margin, onSheet.y.toCm() - margin, onSheet.w.toCm(), onSheet.h.toCm()).normalized();
    if (m_calibration)
        cm = m_calibration->corrected(cm);
    const double dotsPerCm = Length::dotsPerCm(m_dpi);
    return {m_corner + cm.topLeft() * dotsPerCm, cm.size() * dotsPerCm};
}

Length DeviceUnits::printableCorner()
{
    return UnprintableMargin;
}

// The same margin on all four sides.
QMarginsF DeviceUnits::pdfMarginsMm()
{
    const double margin = UnprintableMargin.toMm();
    return {margin, margin, margin, margin};
}

} // namespace tessaly
