#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace tessaly {

// JPEG straight into the slot's 32-bit layout through TurboJPEG: no intermediate copy, and any
// decoder warning (data that ends or goes wrong inside the stream) refuses the picture.
namespace JpegDecoder {

// Decodes to Format_RGB32. With printSize set, a picture at least that large both ways is only ever
// printed at that size and comes back at exactly that size, shrunk as it is decoded (JpegShrink);
// others come back whole. Throws RuntimeError 481 for a damaged file or one larger than the
// picture limit.
QImage decode(const QByteArray& data, const QSize& printSize = {});

} // namespace JpegDecoder

} // namespace tessaly
