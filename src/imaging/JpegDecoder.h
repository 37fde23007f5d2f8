#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace tessaly {

// JPEG straight into the slot's 32-bit layout through TurboJPEG: no intermediate copy, and any
// decoder warning (data that ends or goes wrong inside the stream) refuses the picture.
namespace JpegDecoder {

// The size the file declares; invalid when the header does not read.
QSize declaredSize(const QByteArray& data);
// Decodes to Format_RGB32. With atLeast set, the decoder's own scaling picks the smallest size that
// is still at least that large in both directions. Throws RuntimeError 481 for a damaged file or
// one larger than the picture limit.
QImage decode(const QByteArray& data, const QSize& atLeast = {});

} // namespace JpegDecoder

} // namespace tessaly
