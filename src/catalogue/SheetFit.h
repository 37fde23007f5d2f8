#pragma once

#include "base/Length.h"

#include <QRectF>
#include <QSizeF>

namespace tessaly {

// The catalogue's positions are measured from the sheet's corner, the printer draws from its
// printable area's corner; the layouts assume that area begins this far in, on both axes.
inline constexpr Length UnprintableMargin = Length::cm(0.4);

// Where a cover printed on a sheet of its own lands. The layouts place each slot on an A4 sheet of
// one orientation; a slot that runs off that sheet is printed, at its exact size, on the sheet
// turned the other way, moved into the printable area (or as near as its size allows).
class SheetFit {
public:
    struct Placement {
        int orientation; // 1 portrait, 2 landscape
        QRectF onSheet;  // centimetres from the sheet's corner
    };

    // The A4 sheet in centimetres, in an orientation.
    static QSizeF sheet(int orientation);
    // The area the layouts count on a printer reaching: the sheet less its margin on every side.
    static QRectF printable(int orientation);
    // Whether the sheet holds a cover of this size in either orientation; a larger one can't be
    // printed whole.
    static bool fitsSheet(const QSizeF& sizeCm);

    static Placement place(const QRectF& onSheet, int orientation);
};

} // namespace tessaly
