#pragma once

#include "catalogue/Orientation.h"
#include "catalogue/SlotLayout.h"

#include <QString>

namespace tessaly {

// Geometry of the current cover type on an A4 sheet: where each slot is printed, how the sheet
// lies, and the title printed in the page corner.
struct CoverLayout {
    SlotLayout slot1, slot2;
    Orientation orientation = Orientation::Portrait;
    QString TName; // title line printed in the page corner

    // Slot 1 or 2; any other number is slot 2.
    const SlotLayout& slot(int number) const { return number == 1 ? slot1 : slot2; }
    SlotLayout& slot(int number) { return number == 1 ? slot1 : slot2; }

    bool operator==(const CoverLayout&) const = default;
};

} // namespace tessaly
