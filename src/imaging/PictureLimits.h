#pragma once

#include <QSize>

namespace tessaly::PictureLimits {

// The largest picture a slot takes: a whole-bed 600 dpi scan fits and a 100-megapixel photo too,
// while a header claiming more is refused before any decoder allocates for it.
inline constexpr qint64 MaxPixels = 128'000'000;
// Metafiles are small drawings; a larger file is refused before it is read.
inline constexpr qint64 MaxMetafileBytes = 64 * 1024 * 1024;

inline bool acceptable(const QSize& size)
{
    return size.width() > 0 && size.height() > 0 && qint64(size.width()) * size.height() <= MaxPixels;
}

} // namespace tessaly::PictureLimits
