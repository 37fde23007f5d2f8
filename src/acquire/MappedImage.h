#pragma once

#include <QImage>
#include <QString>

namespace tessaly {

// Large RGB32 pictures whose memory is mapped with every page present at once, in huge pages
// where the system offers them. A scan of tens of megabytes otherwise pays a page fault per
// 4 KB, and on a virtual machine even a present small page costs more on its first touch than
// the scan's own work on it.
namespace MappedImage {

// A blank picture; null when the memory cannot be had.
QImage allocate(int width, int height);

} // namespace MappedImage

} // namespace tessaly
