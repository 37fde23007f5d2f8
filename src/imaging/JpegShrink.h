#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace tessaly::JpegShrink {

// Decodes a JPEG straight down to a smaller size, for a picture that is only printed: the decoder's
// own fast scaling (halves) as far as it still covers the size, then area averaging row by row, so
// neither the full-size picture nor a second scaled copy is ever held. The size must not be larger
// than the picture either way. Damaged data is refused as JpegDecoder refuses it (RuntimeError 481).
QImage decode(const QByteArray& data, const QSize& size);

} // namespace tessaly::JpegShrink
