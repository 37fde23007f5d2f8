#pragma once

#include "catalogue/SlotGeometry.h"
#include "text/TextItem.h"

namespace tessaly {

// A text item with its box resolved to the sheet: what printing takes, so printing never needs to
// know about faces.
struct PlacedText {
    TextItem item;
    SlotGeometry onSheet;

    bool operator==(const PlacedText&) const = default;
};

} // namespace tessaly
