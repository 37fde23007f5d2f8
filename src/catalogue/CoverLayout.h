#pragma once

#include <QString>

namespace tessaly {

// Geometry of the current cover type in centimetres on an A4 sheet, kept as text exactly as
// written (catalogue, templates and the size dialog all write text) and parsed when used.
struct CoverLayout {
    QString x1, y1, w1, h1;
    QString x2, y2, w2, h2;
    QString Orient; // "1" portrait, "2" landscape
    QString TName;  // title line printed in the page corner

    bool operator==(const CoverLayout&) const = default;
};

} // namespace tessaly
