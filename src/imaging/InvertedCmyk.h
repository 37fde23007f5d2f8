#pragma once

#include <QRgb>

namespace tessaly::InvertedCmyk {

// One row of Adobe's CMYK as the JPEG decoders give it (four bytes a pixel, inks stored inverted)
// into opaque RGB32 pixels.
void toRgb32(const uchar* cmyk, QRgb* rgb, int width);

} // namespace tessaly::InvertedCmyk
