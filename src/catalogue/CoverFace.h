#pragma once

#include "catalogue/SlotGeometry.h"

#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace tessaly {

// What part of a case a face of a slot becomes once printed, cut and folded.
enum class FaceKind {
    Front,
    Back,
    Spine,
    Flap, // an inner flap folded inside the case
    Disc, // a disc label: the whole slot, with a hole over the hub
};

// One face of a slot: where it lies inside the printed slot, measured from the slot's top-left
// corner in centimetres, in the slot's own axes (box.w along the slot's w, box.h along its h, as
// the layout prints them).
struct CoverFace {
    FaceKind kind = FaceKind::Front;
    SlotGeometry box;
    // Disc only: the diameter of the hole in the middle of the disc; zero for every other face.
    Length hubHole;

    bool operator==(const CoverFace&) const = default;
};

using SlotFaces = std::vector<CoverFace>;

// Faces lie side by side, in one row (left to right as printed) or in one column (top to
// bottom), and together cover their slot exactly. A slot's faces are designed for one size (the
// catalogue's or the template's); faceFor gives them for the size the slot prints at now.
namespace CoverFaces {

// A face the slot has when nothing is known of its faces: the whole slot, Front for slot 1 and
// Back for slot 2.
CoverFace whole(int slot, Length w, Length h);

// Faces in one row across a slot of height h, each given as kind and width; the x positions
// follow from the widths.
struct Width {
    FaceKind kind;
    Length w;
};
SlotFaces row(Length h, std::initializer_list<Width> faces);
// The same in one column across a slot of width w, each given as kind and height.
SlotFaces column(Length w, std::initializer_list<Width> faces);
// A wrap: back | spine | front across a slot of this size; the spine keeps its width and the
// back and front panels take half of the rest each.
SlotFaces wrap(Length w, Length h, Length spine);
// One disc face over the whole slot with a hub hole of this diameter.
SlotFaces disc(Length w, Length h, Length hubHole);

// The size the faces were laid out for: the far corner of their boxes.
Length extentW(const SlotFaces& faces);
Length extentH(const SlotFaces& faces);

// The faces lie side by side in one row or one column with no gap and no overlap, and cover
// w × h exactly (to within tolerance, in centimetres). An empty list tiles nothing.
bool tiles(const SlotFaces& faces, Length w, Length h, double toleranceCm = 1e-6);

// The faces of a slot printed at w × h (sizes as the layout holds them; a negative size counts by
// its magnitude), from the faces it was designed with:
// - no design faces: one face over the whole slot (whole());
// - the printed size is the design size: the design faces as they are;
// - otherwise every face keeps its kind and its place in the order. Across the row (or column)
//   every face takes the slot's full new height (or width). Along it, a spine keeps its width in
//   centimetres as long as the spines together leave room for the other faces; those share what
//   is left in proportion to their designed widths. When the spines do not fit (or there are only
//   spines) every face scales by the same factor. A disc's hub hole keeps its diameter while it
//   fits inside the smaller side of the slot, else it scales with that side.
// Faces that do not tile their design size are scaled as boxes, each by the slot's factors.
SlotFaces forSize(const SlotFaces& design, int slot, Length w, Length h);

// A box inside a slot of w × h (magnitudes counted) as fractions of the slot, 0 to 1 on each
// side, for drawing over a picture of any size stretched to the slot; an empty rectangle for a
// slot of no size.
QRectF fractionOf(const SlotGeometry& box, Length w, Length h);
// The hub hole of a disc face as a box in the slot, centred on the face; an empty box for any
// other face.
SlotGeometry hubBox(const CoverFace& face);

// The kind's name as template files write it: "Front", "Back", "Spine", "Flap", "Disc".
QString kindName(FaceKind kind);
// The kind a template file names (case not counted); none for any other text.
std::optional<FaceKind> kindNamed(const QString& name);

} // namespace CoverFaces

} // namespace tessaly
