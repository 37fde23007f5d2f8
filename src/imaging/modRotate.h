#pragma once

#include <QImage>

#include <functional>

namespace tessaly {

class CoverDocument;
class StatusLine;

// Quarter turns of a slot picture. A turn is an exact copy of every pixel to its new place: no
// pixel is lost or blackened, and a clockwise turn followed by an anticlockwise one gives the
// source back bit for bit.
namespace modRotate {

enum class Turn { Clockwise, Anticlockwise };

// Clockwise, result (x, y) = source (y, Hs − 1 − x); anticlockwise, result (x, y) =
// source (Ws − 1 − y, x). The result is RGB32 of swapped size. Throws RuntimeError when it
// does not fit in memory.
QImage RotatePicture(const QImage& source, Turn turn);

// The slot command: status text, one round of pending events so it is painted, the turn, and
// only then the new slot picture. A failure shows in the status line and leaves the slot as it was.
void RotateSlot(CoverDocument& document, StatusLine& status, int slot, Turn turn,
                const std::function<void()>& letEventsRun);

} // namespace modRotate

} // namespace tessaly
