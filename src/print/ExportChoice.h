#pragma once

#include "catalogue/CoverLayout.h"

namespace tessaly {

// What "Export PDF…" writes, and which answer the question starts with.
class ExportChoice {
public:
    enum Pages { Slot1, Slot2, BothOnOneSheet, PagePerSlot };

    // Slot 2 hides a real part of slot 1 on the sheet (an inlay or spine printed over the cover);
    // panels that merely share an edge strip do not count. False for geometry that does not parse.
    static bool slotsOverlap(const CoverLayout& layout);
    // A choice is offered when the pictures it needs are there. With no picture at all every choice
    // stays offered, and the export reports the missing picture as printing does.
    static bool offered(Pages pages, bool picture1, bool picture2);
    // One page per slot where the slots overlap, else both on one sheet; a slot alone when only
    // that slot holds a picture.
    static Pages preselected(const CoverLayout& layout, bool picture1, bool picture2);
};

} // namespace tessaly
