#pragma once

#include "catalogue/SlotGeometry.h"
#include "print/PrinterCalibration.h"

#include <QMarginsF>
#include <QPointF>
#include <QRectF>

#include <optional>

namespace tessaly {

// Places on the A4 sheet in a device's pixels, for the printer, the PDF writer and the print
// preview alike. A device draws from the corner of its printable area, which the layouts take to
// lie UnprintableMargin in from the sheet's corner; a printer's calibration corrects places in it.
class DeviceUnits {
public:
    // dpi: the device's resolution. corner: the printable area's corner in the device's own pixels,
    // (0, 0) unless the device draws on the whole page.
    explicit DeviceUnits(double dpi, QPointF corner = {},
                         std::optional<PrinterCalibration::Values> calibration = std::nullopt);

    // A rectangle on the sheet; one of negative size lies left of or above its corner.
    QRectF rect(const SlotGeometry& onSheet) const;
    // A length that is no place, such as a line's width.
    double pixels(Length length) const { return length.toDevicePixels(m_dpi); }

    // Where a device's drawing begins on the sheet, on both axes.
    static Length printableCorner();
    // The page margins, in millimetres, that put a PDF writer's printable area where the layouts
    // take it to be.
    static QMarginsF pdfMarginsMm();

private:
    double m_dpi;
    QPointF m_corner;
    std::optional<PrinterCalibration::Values> m_calibration;
};

} // namespace tessaly
