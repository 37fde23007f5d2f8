#pragma once

#include "catalogue/LengthText.h"
#include "catalogue/SlotGeometry.h"

#include <optional>

namespace tessaly {

// One slot of a layout as written: corner and printed size in centimetres on the A4 sheet.
struct SlotLayout {
    LengthText x, y, w, h;

    // RuntimeError 13 "Type mismatch" when a value is no number.
    SlotGeometry geometry() const;
    // None when a value is no number.
    std::optional<SlotGeometry> numbers() const;
    // Every value written, number or not.
    bool complete() const { return !x.isEmpty() && !y.isEmpty() && !w.isEmpty() && !h.isEmpty(); }

    bool operator==(const SlotLayout&) const = default;
};

} // namespace tessaly
