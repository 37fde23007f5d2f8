#pragma once

#include <QImage>
#include <QImageIOHandler>
#include <QSize>

namespace tessaly {

// The orientation a picture file asks for (the EXIF tag of a phone photo, or what any other decoder
// reports), in Qt's terms: QImageReader::transformation() gives it for every format Qt reads, and a
// decoder of our own hands in the same value. Slots only ever hold the picture turned upright.
namespace PictureOrientation {

using Transformations = QImageIOHandler::Transformations;

// The picture as it is meant to be seen: mirrored first, then turned, as the tag defines it. Exact:
// every pixel lands in its place. Throws RuntimeError when the turned copy does not fit in memory.
QImage upright(QImage stored, Transformations transformations);

// True where the upright picture is the stored one lying on its side (EXIF orientations 5 to 8).
bool swapsSides(Transformations transformations);

// A size as stored in the file for one seen upright, and the other way round: the same swap.
QSize turnedSize(const QSize& size, Transformations transformations);

} // namespace PictureOrientation

} // namespace tessaly
