#pragma once

#include "base/Length.h"
#include "catalogue/SlotGeometry.h"

#include <QColor>
#include <QString>

#include <optional>

namespace tessaly {

// A piece of text on a cover: what it says, where on its slot it goes and how it looks. A plain
// value; TextLayout fits it into its box and TextPainter draws it.
struct TextItem {
    enum class Kind { Plain, TrackList };
    enum class Size { Fixed, Fit };
    enum class Effect { None, Outline, Shadow };
    enum class Horizontal { Left, Centre, Right };
    enum class Vertical { Top, Centre, Bottom };

    // A sans family Debian installs with its desktop; where it is missing the layout falls back to
    // the system's sans family and says so.
    static inline const QString DefaultFamily = QStringLiteral("DejaVu Sans");

    QString text; // lines end with '\n'; a track list holds one track a line, "title<TAB>m:ss"
    Kind kind = Kind::Plain;

    // Where it goes: a face of its slot (the caller resolves the index to a box), or a box of its
    // own in centimetres from the slot's top-left corner.
    int face = 0;
    std::optional<SlotGeometry> box;
    // Kept free inside the box, so text stays clear of the trimmed edge.
    Length margin = Length::mm(3);

    QString family = DefaultFamily;
    bool bold = false;
    bool italic = false;

    // Fixed: `points`. Fit: the largest size from minPoints to maxPoints at which the text fits.
    Size size = Size::Fit;
    double points = 12;
    double minPoints = 6;
    double maxPoints = 36;

    QColor colour = Qt::black;
    Horizontal horizontal = Horizontal::Centre;
    Vertical vertical = Vertical::Centre;
    // Clockwise, in quarter turns: 90 reads top to bottom along a spine, 270 bottom to top.
    int rotation = 0;
    // An outline or shadow in the colour opposite the text's keeps it readable on a photo.
    Effect effect = Effect::None;

    bool operator==(const TextItem&) const = default;
};

} // namespace tessaly
