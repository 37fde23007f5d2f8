#pragma once

#include <QSize>

namespace tessaly::PictureLimits {

// The largest picture a slot takes: a whole-bed 600 dpi scan fits and a 100-megapixel photo too,
// while a header claiming more is refused before any decoder allocates for it.
inline constexpr qint64 MaxPixels = 128'000'000;
// A square of about that many pixels.
inline constexpr QSize MaxSize(11'313, 11'313);
// Metafiles are small drawings; a larger file is refused before it is read.
inline constexpr qint64 MaxMetafileBytes = 64 * 1024 * 1024;
// The largest picture file taken as it is: kept with the slot it was opened into, or stored in a
// cover file. A PNG of the largest picture (three bytes a pixel) fits; a larger claim is refused
// before anything is read.
inline constexpr qint64 MaxCodedBytes = 512 * 1024 * 1024;
// Room for what a file carries besides its pixels (colour profiles of up to 16 MB, thumbnails, text):
// a header further in than this is no picture's.
inline constexpr qint64 MetadataBytes = 32 * 1024 * 1024;
// The deepest pixels a format stores: four 32-bit floating-point channels.
inline constexpr qint64 MaxBytesPerPixel = 16;

inline bool acceptable(const QSize& size)
{
    return size.width() > 0 && size.height() > 0 && qint64(size.width()) * size.height() <= MaxPixels;
}

// The most of a file that a picture of this size can need, uncompressed at the deepest format and with
// its metadata; what follows is not read, so memory follows the picture and not the file.
inline qint64 fileBytes(const QSize& size)
{
    return qint64(size.width()) * size.height() * MaxBytesPerPixel + MetadataBytes;
}

} // namespace tessaly::PictureLimits
