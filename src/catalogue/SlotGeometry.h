#pragma once

#include "base/Length.h"

#include <QRectF>

namespace tessaly {

// Where a picture goes on the sheet: its corner measured from the sheet's top-left corner, and
// the size it is printed at. A size may be negative; the picture then lies left of or above x, y.
struct SlotGeometry {
    Length x, y, w, h;

    // In centimetres, for the sheet arithmetic that works in plain numbers.
    QRectF toCm() const { return {x.toCm(), y.toCm(), w.toCm(), h.toCm()}; }
    static SlotGeometry fromCm(const QRectF& cm)
    {
        return {Length::cm(cm.x()), Length::cm(cm.y()), Length::cm(cm.width()), Length::cm(cm.height())};
    }

    bool operator==(const SlotGeometry&) const = default;
};

} // namespace tessaly
