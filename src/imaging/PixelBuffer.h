#pragma once

#include <QImage>
#include <QSize>

namespace tessaly::PixelBuffer {

// A picture whose pixels live in memory of their own, mapped in 2 MB pages where the system allows:
// a 24-megapixel picture then costs a few dozen page faults instead of tens of thousands, which is
// most of the time a fresh picture takes to fill. It is freed with its last QImage. A null image
// when the memory cannot be had.
QImage allocate(const QSize& size, QImage::Format format);

} // namespace tessaly::PixelBuffer
