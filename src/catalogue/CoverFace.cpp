/*
 * Builds, checks and resizes the faces of a slot, the parts its print becomes once cut and folded.
 * row, column, wrap and disc lay faces out at a design size. forSize carries such a design to the
 * size the slot prints at now: inRow and inColumn decide whether the faces form one row or one
 * column, shared spreads the new length along it with spines kept where they fit, and hubFor
 * resizes disc holes. fractionOf and hubBox turn boxes into drawing fractions and hub rectangles,
 * and kindName and kindNamed convert kinds to and from template text.
 */
#include "catalogue/CoverFace.h"

#include <algorithm>
#include <cmath>

namespace tessaly {

namespace CoverFaces {

namespace {

// The absolute value, since a slot's printed size may be negative.
Length magnitude(Length l)
{
    return l < Length() ? -l : l;
}

bool near(Length a, Length b, double toleranceCm)
{
    // Compared in centimetres, so the tolerance is a plain number of centimetres.
    return std::abs(a.toCm() - b.toCm()) <= toleranceCm;
}

// Faces in a row have the slot's full height and follow each other left to right; in a column
// the same top to bottom.
bool inRow(const SlotFaces& faces, Length w, Length h, double tol)
{
    // x is where the next face must begin, starting at zero; widths 13, 1 and 13 in a slot 27 wide
    // take it through 0, 13, 14 and 27.
    Length x;
    for (const CoverFace& f : faces) {
        if (!near(f.box.x, x, tol) || !near(f.box.y, Length(), tol) || !near(f.box.h, h, tol) ||
            !(f.box.w > Length()))
            return false;
        x = f.box.x + f.box.w;
    }
    // The last face must end on the slot's far edge, so faces that cover only part of the width
    // fail.
    return near(x, w, tol);
}

bool inColumn(const SlotFaces& faces, Length w, Length h, double tol)
{
    // The same walk down the column, with y where the next face must begin.
    Length y;
    for (const CoverFace& f : faces) {
        if (!near(f.box.y, y, tol) || !near(f.box.x, Length(), tol) || !near(f.box.w, w, tol) ||
            !(f.box.h > Length()))
            return false;
        y = f.box.y + f.box.h;
    }
    return near(y, h, tol);
}

// New lengths along the row or column: spines keep theirs where the others still get room.
std::vector<Length> shared(const std::vector<Length>& designed, const std::vector<bool>& spine, Length total)
{
    // Sums of the spine faces, of the other faces and of all faces, along the row or column.
    Length spines, others, all;
    for (std::size_t i = 0; i < designed.size(); ++i) {
        (spine[i] ? spines : others) += designed[i];
        all += designed[i];
    }
    std::vector<Length> lengths;
    // Example: designed 13, 1, 13 with the middle a spine, total 29: spines 1, others 26, so back
    // and front get 28 × 13 / 26 = 14 each and the spine keeps 1. At a total of 0.8 the spine no
    // longer fits, and every face scales by 0.8 / 27.
    const bool keepSpines = others > Length() && spines < total;
    for (std::size_t i = 0; i < designed.size(); ++i) {
        if (keepSpines)
            lengths.push_back(spine[i] ? designed[i] : (total - spines) * (designed[i] / others));
        else
            lengths.push_back(all > Length() ? total * (designed[i] / all) : Length());
    }
    // The last face ends on the slot's edge, so rounding leaves no sliver.
    if (!lengths.empty()) {
        Length before;
        for (std::size_t i = 0; i + 1 < lengths.size(); ++i)
            before += lengths[i];
        // The last face takes the total less the others, so the lengths add up to the total
        // exactly.
        lengths.back() = total - before;
    }
    return lengths;
}

// The designed diameter stays while it is strictly below the new side; otherwise it scales with
// that side, e.g. hole 1.5 on a side of 12 going to 1.0 becomes 1.5 × 1 / 12 = 0.125. A design
// side of zero leaves it unscaled.
Length hubFor(Length designed, Length designSide, Length newSide)
{
    if (designed < newSide)
        return designed;
    return designSide > Length() ? designed * (newSide / designSide) : designed;
}

} // namespace

CoverFace whole(int slot, Length w, Length h)
{
    // Any slot number but 1 gives a Back face; the box uses magnitudes, so its size is never
    // negative.
    return {slot == 1 ? FaceKind::Front : FaceKind::Back, {Length(), Length(), magnitude(w), magnitude(h)}, Length()};
}

SlotFaces row(Length h, std::initializer_list<Width> faces)
{
    SlotFaces out;
    // Each face begins where the previous one ended.
    Length x;
    for (const Width& f : faces) {
        out.push_back({f.kind, {x, Length(), f.w, h}, Length()});
        x += f.w;
    }
    return out;
}

SlotFaces column(Length w, std::initializer_list<Width> faces)
{
    SlotFaces out;
    Length y;
    for (const Width& f : faces) {
        out.push_back({f.kind, {Length(), y, w, f.w}, Length()});
        y += f.w;
    }
    return out;
}

SlotFaces wrap(Length w, Length h, Length spine)
{
    // The front takes w less back and spine rather than a second half, so the row ends on w
    // exactly; w 27.5 with spine 1.5 gives 13, 1.5 and 13.
    const Length back = (w - spine) / 2;
    return row(h, {{FaceKind::Back, back}, {FaceKind::Spine, spine}, {FaceKind::Front, w - back - spine}});
}

SlotFaces disc(Length w, Length h, Length hubHole)
{
    return {{FaceKind::Disc, {Length(), Length(), w, h}, hubHole}};
}

Length extentW(const SlotFaces& faces)
{
    // Starts at zero, so an empty list has zero extent.
    Length w;
    for (const CoverFace& f : faces)
        w = std::max(w, f.box.x + f.box.w);
    return w;
}

Length extentH(const SlotFaces& faces)
{
    Length h;
    for (const CoverFace& f : faces)
        h = std::max(h, f.box.y + f.box.h);
    return h;
}

bool tiles(const SlotFaces& faces, Length w, Length h, double toleranceCm)
{
    // Without this an empty list would pass the row check on a slot of zero width.
    if (faces.empty())
        return false;
    return inRow(faces, w, h, toleranceCm) || inColumn(faces, w, h, toleranceCm);
}

SlotFaces forSize(const SlotFaces& design, int slot, Length w, Length h)
{
    w = magnitude(w);
    h = magnitude(h);
    if (design.empty())
        return {whole(slot, w, h)};
    const Length dw = extentW(design);
    const Length dh = extentH(design);
    // Exact equality: the design is returned untouched, hub holes included.
    if (dw == w && dh == h)
        return design;

    SlotFaces out = design;
    // A design of zero extent leaves the factors at 1.
    const double fw = dw > Length() ? w / dw : 1.0;
    const double fh = dh > Length() ? h / dh : 1.0;
    // A single face over its whole slot is both a row and a column; it is handled as a row.
    const bool row = tiles(design, dw, dh) && inRow(design, dw, dh, 1e-6);
    const bool column = !row && tiles(design, dw, dh);
    if (row || column) {
        std::vector<Length> designed;
        std::vector<bool> spine;
        for (const CoverFace& f : design) {
            designed.push_back(row ? f.box.w : f.box.h);
            spine.push_back(f.kind == FaceKind::Spine);
        }
        const std::vector<Length> lengths = shared(designed, spine, row ? w : h);
        Length at;
        for (std::size_t i = 0; i < out.size(); ++i) {
            SlotGeometry& b = out[i].box;
            // Along the axis each face takes its shared length from the running position; across
            // it, the slot's full new size.
            b = row ? SlotGeometry{at, Length(), lengths[i], h} : SlotGeometry{Length(), at, w, lengths[i]};
            at += lengths[i];
        }
    } else {
        // Faces that are neither a row nor a column scale independently, by the width and height
        // factors.
        for (CoverFace& f : out)
            f.box = {f.box.x * fw, f.box.y * fh, f.box.w * fw, f.box.h * fh};
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i].kind != FaceKind::Disc)
            continue;
        // The hole is recomputed from the original design, on the axis that is the smaller side of
        // the new box, compared with the old box on that same axis.
        const SlotGeometry& was = design[i].box;
        const SlotGeometry& now = out[i].box;
        const bool wSmaller = now.w <= now.h;
        out[i].hubHole = hubFor(design[i].hubHole, wSmaller ? was.w : was.h, wSmaller ? now.w : now.h);
    }
    return out;
}

QRectF fractionOf(const SlotGeometry& box, Length w, Length h)
{
    w = magnitude(w);
    h = magnitude(h);
    // A slot of zero size gives an empty rectangle, avoiding a division by zero.
    if (!(w > Length()) || !(h > Length()))
        return {};
    return {box.x / w, box.y / h, box.w / w, box.h / h};
}

SlotGeometry hubBox(const CoverFace& face)
{
    if (face.kind != FaceKind::Disc)
        return {};
    const SlotGeometry& b = face.box;
    // Centred in the face: a 12 × 12 disc with a 1.5 hole puts the hole's corner at 5.25, 5.25.
    return {b.x + (b.w - face.hubHole) / 2, b.y + (b.h - face.hubHole) / 2, face.hubHole, face.hubHole};
}

QString kindName(FaceKind kind)
{
    switch (kind) {
    case FaceKind::Front:
        return QStringLiteral("Front");
    case FaceKind::Back:
        return QStringLiteral("Back");
    case FaceKind::Spine:
        return QStringLiteral("Spine");
    case FaceKind::Flap:
        return QStringLiteral("Flap");
    case FaceKind::Disc:
        return QStringLiteral("Disc");
    }
    // Reached only for a value outside the listed kinds.
    return {};
}

std::optional<FaceKind> kindNamed(const QString& name)
{
    for (FaceKind kind : {FaceKind::Front, FaceKind::Back, FaceKind::Spine, FaceKind::Flap, FaceKind::Disc}) {
        // Surrounding spaces and case are ignored, so " disc " names Disc.
        if (name.trimmed().compare(kindName(kind), Qt::CaseInsensitive) == 0)
            return kind;
    }
    return std::nullopt;
}

} // namespace CoverFaces

} // namespace tessaly
