#pragma once

#include "catalogue/CoverFace.h"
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
    // The faces each slot was designed with (by the cover type or a template), at the size they
    // were laid out for; empty where nothing is known of a slot's faces. A size typed later
    // changes only the slot; faces(slot) gives the faces at the size the slot prints at now.
    SlotFaces faces1 = {};
    SlotFaces faces2 = {};

    // Slot 1 or 2; any other number is slot 2.
    const SlotLayout& slot(int number) const { return number == 1 ? slot1 : slot2; }
    SlotLayout& slot(int number) { return number == 1 ? slot1 : slot2; }

    const SlotFaces& designFaces(int number) const { return number == 1 ? faces1 : faces2; }
    SlotFaces& designFaces(int number) { return number == 1 ? faces1 : faces2; }
    // The faces of slot 1 or 2 at its printed size (CoverFaces::forSize); none while the slot's
    // width or height is no number.
    SlotFaces faces(int number) const;

    // The same sheet: slots, orientation and title. Faces are what a slot's print becomes once
    // folded, not where it prints; compare them apart (sameFaces).
    bool operator==(const CoverLayout& other) const
    {
        return slot1 == other.slot1 && slot2 == other.slot2 && orientation == other.orientation &&
               TName == other.TName;
    }
    bool sameFaces(const CoverLayout& other) const { return faces1 == other.faces1 && faces2 == other.faces2; }
};

} // namespace tessaly
