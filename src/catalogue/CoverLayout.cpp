/*
 * Gives a slot's faces at its printed size from the faces it was designed with.
 */
#include "catalogue/CoverLayout.h"

namespace tessaly {

SlotFaces CoverLayout::faces(int number) const
{
    const SlotLayout& s = slot(number);
    if (!s.w.length() || !s.h.length())
        return {};
    return CoverFaces::forSize(designFaces(number), number == 1 ? 1 : 2, *s.w.length(), *s.h.length());
}

} // namespace tessaly
