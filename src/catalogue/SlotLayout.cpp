/*
 * Turns a slot's written lengths into numbers, either throwing on a non-number (geometry) or
 * giving none (numbers).
 */
#include "catalogue/SlotLayout.h"

namespace tessaly {

SlotGeometry SlotLayout::geometry() const
{
    return {x.value(), y.value(), w.value(), h.value()};
}

std::optional<SlotGeometry> SlotLayout::numbers() const
{
    if (!x.length() || !y.length() || !w.length() || !h.length())
        return std::nullopt;
    return SlotGeometry{*x.length(), *y.length(), *w.length(), *h.length()};
}

} // namespace tessaly
