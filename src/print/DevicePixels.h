#pragma once

#include <QtGlobal>

namespace tessaly::DevicePixels {

// A length already in device pixels, rounded to whole ones within least..most. A layout may hold any
// number (a size typed as billions of centimetres), and rounding it unchecked overflows an int.
inline int clamped(double pixels, int least, int most)
{
    if (!(pixels > least)) // NaN included
        return least;
    if (!(pixels < most))
        return most;
    return qRound(pixels);
}

} // namespace tessaly::DevicePixels
