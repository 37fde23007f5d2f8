#pragma once

#include <QImage>

namespace tessaly {

// Quarter turns of a slot picture. A turn is an exact copy of every pixel to its new place: no
// pixel is lost or blackened, and a clockwise turn followed by an anticlockwise one gives the
// source back bit for bit.
namespace modRotate {

enum class Turn { Clockwise, Anticlockwise };

// Clockwise, result (x, y) = source (y, Hs − 1 − x); anticlockwise, result (x, y) =
// source (Ws − 1 − y, x). The result is RGB32 of swapped size. Throws RuntimeError when it
// does not fit in memory.
QImage RotatePicture(const QImage& source, Turn turn);

} // namespace modRotate

} // namespace tessaly
