/*
 * Decides which PDF export choices the question offers and which it starts on. It judges from
 * which slots hold pictures and whether the two slots share more than OverlapShare of the smaller
 * slot's area.
 */
#include "print/ExportChoice.h"

#include <QRectF>

#include <algorithm>

namespace tessaly {

namespace {

// A shared strip below this share of the smaller slot is a bleed between panels, not an overlap.
constexpr double OverlapShare = 0.05;

double area(const QRectF& r)
{
    return r.width() * r.height();
}

} // namespace

bool ExportChoice::slotsOverlap(const CoverLayout& layout)
{
    const std::optional<SlotGeometry> one = layout.slot1.numbers();
    const std::optional<SlotGeometry> two = layout.slot2.numbers();
    if (!one || !two)
        return false;
    const QRectF first = one->toCm().normalized();
    const QRectF second = two->toCm().normalized();
    const double smaller = std::min(area(first), area(second));
    // For example, if the smaller slot is 100 cm² and the shared part is 4 cm², then 4 < 5 and the
    // slots count as not overlapping. A slot of zero area never overlaps.
    return smaller > 0 && area(first & second) > OverlapShare * smaller;
}

bool ExportChoice::offered(Pages pages, bool picture1, bool picture2)
{
    // With no picture at all every choice stays open, so the export itself reports the missing
    // picture.
    if (!picture1 && !picture2)
        return true;
    switch (pages) {
    case Slot1:
        return picture1;
    case Slot2:
        return picture2;
    case BothOnOneSheet:
    case PagePerSlot:
        return picture1 && picture2;
    }
    // The switch covers all four values, so this is reached only for a value outside the enum.
    return false;
}

ExportChoice::Pages ExportChoice::preselected(const CoverLayout& layout, bool picture1, bool picture2)
{
    // Exactly one picture preselects that slot alone, whatever the geometry.
    if (picture1 != picture2)
        return picture1 ? Slot1 : Slot2;
    return slotsOverlap(layout) ? PagePerSlot : BothOnOneSheet;
}

} // namespace tessaly
