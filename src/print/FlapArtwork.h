#pragma once

#include <QImage>

namespace tessaly {

// The four fold flaps of the paper sleeve, black outline on white. The glue flap is a trapezoid
// with two glue strokes; the tuck flap has notched shoulders. Each is drawn once and kept.
class FlapArtwork {
public:
    // 130 x 1063, glue flap, fold edge on the right: beside the left edge of the front panel.
    static const QImage& SideL();
    // 1063 x 130, glue flap, fold edge at the top: under the front panel.
    static const QImage& BottomL();
    // 130 x 1063, tuck flap, fold edge on the left: beside the right edge of the back panel.
    static const QImage& SideR();
    // 1063 x 130, tuck flap, fold edge at the top: under the back panel.
    static const QImage& BottomR();
};

} // namespace tessaly
