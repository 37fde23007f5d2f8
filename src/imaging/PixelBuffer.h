#pragma once

#include <QImage>
#include <QSize>

#include <memory>

namespace tessaly::PixelBuffer {

// A picture whose pixels live in memory of their own, mapped in 2 MB pages where the system allows:
// a 24-megapixel picture then costs a few dozen page faults instead of tens of thousands, which is
// most of the time a fresh picture takes to fill. It is freed with its last QImage. A null image
// when the memory cannot be had.
//
// Present: every page is made present before the call returns, so memory that cannot be had fails
// here and not half-way through filling it (a scan cannot be taken back).
enum class Pages { OnFirstUse, Present };
QImage allocate(const QSize& size, QImage::Format format, Pages pages = Pages::OnFirstUse);

// Plain bytes in the same kind of memory, such as a large file read whole. Null when the memory
// cannot be had.
std::shared_ptr<char> allocateBytes(qint64 bytes);

// The memory the system can give without swapping, as it reports it: more than that, taken on trust,
// gets the program killed half-way through filling it.
qint64 availableBytes();

} // namespace tessaly::PixelBuffer
