#pragma once

#include <QtGlobal>

// Per-pixel colour arithmetic of the picture adjustments. A packed colour holds red in the low
// byte, green in the second and blue in the third (red + 256 × green + 65536 × blue).
namespace tessaly::BrightX {

// Components are 16-bit so that a shift may leave 0..255 for a moment without overflowing.
struct PixelColour {
    qint16 Blue = 0;
    qint16 Green = 0;
    qint16 Red = 0;

    friend bool operator==(const PixelColour&, const PixelColour&) = default;
};

inline qint16 ClampLow(qint16 value)
{
    return value < 0 ? qint16(0) : value;
}

inline qint16 ClampHigh(qint16 value)
{
    return value > 255 ? qint16(255) : value;
}

inline PixelColour LongToColour(qint32 colour)
{
    PixelColour p;
    p.Red = qint16(colour & 255);
    p.Green = qint16((colour / 256) & 255);
    p.Blue = qint16((colour / 65536) & 255);
    return p;
}

// The top limit belongs to packing: brightness and channel shifts only limit below.
inline qint32 ColourToLong(const PixelColour& p)
{
    return qint32(ClampHigh(p.Red)) + 256 * qint32(ClampHigh(p.Green)) + 65536 * qint32(ClampHigh(p.Blue));
}

inline PixelColour& AdjustBrightness(PixelColour& p, qint16 amount)
{
    p.Blue = ClampLow(qint16(p.Blue + amount));
    p.Red = ClampLow(qint16(p.Red + amount));
    p.Green = ClampLow(qint16(p.Green + amount));
    return p;
}

// 128 is the middle: a positive amount moves every component toward it by a fixed step, so the
// halves cross (127 + a against 128 − a); a negative amount pushes them apart.
inline qint16 contrastComponent(qint16 c, qint16 amount)
{
    return c < 128 ? ClampLow(qint16(c + amount)) : ClampHigh(qint16(c - amount));
}

inline PixelColour& AdjustContrast(PixelColour& p, qint16 amount)
{
    p.Red = contrastComponent(p.Red, amount);
    p.Blue = contrastComponent(p.Blue, amount);
    p.Green = contrastComponent(p.Green, amount);
    return p;
}

inline PixelColour& AdjustRed(PixelColour& p, qint16 amount)
{
    p.Red = ClampLow(qint16(p.Red + amount));
    p.Green = ClampLow(p.Green);
    p.Blue = ClampLow(p.Blue);
    return p;
}

inline PixelColour& AdjustGreen(PixelColour& p, qint16 amount)
{
    p.Red = ClampLow(p.Red);
    p.Green = ClampLow(qint16(p.Green + amount));
    p.Blue = ClampLow(p.Blue);
    return p;
}

inline PixelColour& AdjustBlue(PixelColour& p, qint16 amount)
{
    p.Red = ClampLow(p.Red);
    p.Green = ClampLow(p.Green);
    p.Blue = ClampLow(qint16(p.Blue + amount));
    return p;
}

} // namespace tessaly::BrightX
