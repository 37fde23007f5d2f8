#pragma once

#include "imaging/modRotate.h"

#include <functional>

namespace tessaly {

class CoverDocument;
class StatusLine;

namespace modRotate {

// The slot command: status text, one round of pending events so it is painted, the turn, and
// only then the new slot picture. A failure shows in the status line and leaves the slot as it was.
void RotateSlot(CoverDocument& document, StatusLine& status, int slot, Turn turn,
                const std::function<void()>& letEventsRun);

} // namespace modRotate

} // namespace tessaly
