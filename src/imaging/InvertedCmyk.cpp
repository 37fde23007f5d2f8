#include "imaging/InvertedCmyk.h"

namespace tessaly::InvertedCmyk {

void toRgb32(const uchar* cmyk, QRgb* rgb, int width)
{
    // The inks are inverted, so a channel times black is the colour's component.
    for (int x = 0; x < width; ++x, cmyk += 4) {
        const int k = cmyk[3];
        rgb[x] = qRgb(cmyk[0] * k / 255, cmyk[1] * k / 255, cmyk[2] * k / 255);
    }
}

} // namespace tessaly::InvertedCmyk
