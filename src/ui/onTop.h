#pragma once

class QWidget;

namespace tessaly::onTop {

// Puts a window into the topmost band or back into the normal one, without moving or
// resizing it. Returns 1 when placed topmost, 0 otherwise.
int SetTopmost(QWidget* window, bool topmost);

} // namespace tessaly::onTop
