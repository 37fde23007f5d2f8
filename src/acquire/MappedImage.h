#pragma once

#include <QImage>
#include <QString>

namespace tessaly {

// Large RGB32 pictures whose memory is mapped with every page present at once. A scan of tens
// of megabytes otherwise pays one page fault per 4 KB, which costs more than the scan itself
// on a virtual machine.
namespace MappedImage {

// A blank picture; null when the memory cannot be had.
QImage allocate(int width, int height);

// The picture stored at `offset` of a file as rows of 32-bit pixels, copy-on-write, valid
// after the file is deleted; null when the file cannot be mapped.
QImage fromFile(const QString& path, qint64 offset, int width, int height);

// The pixels of a new file of `offset` + width × height × 4 bytes, written through to the file;
// the first `offset` bytes are `header`. The file's blocks are reserved first, so a full disk
// fails here instead of while pixels are written. Null when the file cannot be made.
QImage createFile(const QString& path, const QByteArray& header, qint64 offset, int width, int height);

} // namespace MappedImage

} // namespace tessaly
