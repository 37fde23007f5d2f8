#include "templates/TemplateLoad.h"

#include "document/CoverDocument.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace tessaly {

namespace {

constexpr int Square = 177;
constexpr int WideDividerX = 313;
constexpr int WideImage1Left = 22;
constexpr int Image2RightLeft = 328;
constexpr int SlotOffSize = 2;

// Thresholds 2.0, 4.0, 6.0 … cm: the last step the value reaches wins.
std::optional<int> step(const LengthText& cm, std::initializer_list<int> sizes)
{
    std::optional<int> size;
    if (!cm.length())
        return size;
    const double value = cm.length()->toCm();
    double threshold = 2.0;
    for (int s : sizes) {
        if (value < threshold)
            break;
        size = s;
        threshold += 2.0;
    }
    return size;
}

bool atLeast(const LengthText& cm, Length threshold)
{
    return cm.length() && *cm.length() >= threshold;
}

// A number a sheet cannot hold is damage, like an empty value: a position off the sheet's edge, a size
// of nothing or one far past any sheet. Text that is no number is taken as it is and fails at printing.
constexpr Length Most = Length::cm(100.0);
constexpr Length LeastSize = Length::cm(0.1);

bool missingOrOffSheet(const SlotLayout& slot)
{
    if (!slot.complete())
        return true;
    const auto outside = [](const LengthText& value, Length least) {
        return value.length() && !(*value.length() >= least && *value.length() <= Most);
    };
    return outside(slot.x, Length()) || outside(slot.y, Length()) || outside(slot.w, LeastSize) ||
           outside(slot.h, LeastSize);
}

// The faces a template gives a slot, checked as its other values are: a face value that is missing,
// no number, negative or outside the slot, an unknown kind, or faces that do not cover the slot side
// by side, make the slot's values damaged (none returned). No faces in the file: an empty list.
constexpr double FaceTolerance = 0.005; // cm: typed decimals need not add up to the last bit

std::optional<SlotFaces> facesOf(const QList<TemplateFace>& written, const SlotLayout& slot)
{
    SlotFaces faces;
    for (const TemplateFace& face : written) {
        const std::optional<FaceKind> kind = CoverFaces::kindNamed(face.kind);
        if (!kind || !face.x.length() || !face.y.length() || !face.w.length() || !face.h.length())
            return std::nullopt;
        const SlotGeometry box{*face.x.length(), *face.y.length(), *face.w.length(), *face.h.length()};
        if (box.x < Length() || box.y < Length() || !(box.w > Length()) || !(box.h > Length()) || box.x > Most ||
            box.y > Most || box.w > Most || box.h > Most)
            return std::nullopt;
        Length hole;
        if (*kind == FaceKind::Disc && !face.hole.isEmpty()) {
            if (!face.hole.length() || *face.hole.length() < Length() || *face.hole.length() >= std::min(box.w, box.h))
                return std::nullopt;
            hole = *face.hole.length();
        }
        faces.push_back({*kind, box, hole});
    }
    if (faces.empty())
        return faces;
    // Text that is no number in the slot itself fails at printing; the faces are then checked on
    // their own only.
    if (!slot.w.length() || !slot.h.length())
        return faces;
    const Length w = *slot.w.length() < Length() ? -*slot.w.length() : *slot.w.length();
    const Length h = *slot.h.length() < Length() ? -*slot.h.length() : *slot.h.length();
    if (!CoverFaces::tiles(faces, w, h, FaceTolerance))
        return std::nullopt;
    return faces;
}

} // namespace

std::optional<int> TemplateLoad::image1WidthFor(const LengthText& cm)
{
    return step(cm, {20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 255});
}

std::optional<int> TemplateLoad::image2WidthFor(const LengthText& cm)
{
    return step(cm, {20, 40, 60, 80, 100, 120, 140, 160});
}

std::optional<int> TemplateLoad::heightFor(const LengthText& cm)
{
    // 50 at 4.0 cm, and 170 and 177 at the top, as the slot pictures have always been sized.
    return step(cm, {20, 50, 60, 80, 100, 120, 140, 160, 170, Square});
}

TemplateLoad TemplateLoad::plan(const TemplateFile& file, const CoverLayout& current)
{
    TemplateLoad load;
    load.layout = current;
    const SlotLayout slot1{file.X1, file.Y1, file.H1, file.W1};
    const std::optional<SlotFaces> faces1 = facesOf(file.faces1, slot1);
    if (missingOrOffSheet(slot1) || !faces1)
        return load;

    CoverLayout& l = load.layout;
    l.slot1 = slot1;
    l.faces1 = *faces1;
    // A landscape template prints landscape; any other value keeps the orientation there was.
    l.orientation = file.orientation().value_or(l.orientation);
    load.caption1 = file.TEMPNAME;
    // The page's corner names the template, not the cover type it was laid over.
    l.TName = file.TEMPNAME + QStringLiteral(" By Tessaly v2");

    load.image1Width = image1WidthFor(file.W1);
    if (atLeast(file.W1, Length::cm(20.0))) {
        load.dividerX = WideDividerX;
        load.image1Left = WideImage1Left;
    }
    load.image1Height = heightFor(file.H1);
    // The same text, not merely the same length.
    if (file.W1.text() == file.H1.text())
        load.image1Width = load.image1Height = Square;

    if (!file.twoCovers()) {
        load.outcome = Outcome::OneCover;
        load.image2Width = load.image2Height = SlotOffSize;
        return load;
    }
    const SlotLayout slot2{file.X2, file.Y2, file.H2, file.W2};
    const std::optional<SlotFaces> faces2 = facesOf(file.faces2, slot2);
    if (missingOrOffSheet(slot2) || !faces2) {
        load.outcome = Outcome::CorruptSlot2;
        return load;
    }
    load.outcome = Outcome::TwoCovers;
    l.slot2 = slot2;
    l.faces2 = *faces2;
    load.image2Width = image2WidthFor(file.W2);
    load.image2Height = heightFor(file.H2);
    if (atLeast(file.H2, Length::cm(14.0)))
        load.image2Left = Image2RightLeft;
    if (file.W2.text() == file.H2.text()) {
        load.image2Width = load.image2Height = Square;
        load.image2Left = Image2RightLeft;
    }
    return load;
}

void TemplateLoad::applyTo(CoverDocument& document, const QString& fileName) const
{
    if (outcome == Outcome::Corrupt)
        return;
    const int slotCount = outcome == Outcome::OneCover     ? 1
                          : outcome == Outcome::TwoCovers ? 2
                                                          : document.slotCount();
    document.setTemplate(fileName, layout, slotCount);
    document.setCaptions(caption1, QString());
}

QRect TemplateLoad::image1(const QRect& current) const
{
    return {image1Left.value_or(current.left()), current.top(), image1Width.value_or(current.width()),
            image1Height.value_or(current.height())};
}

QRect TemplateLoad::image2(const QRect& current) const
{
    return {image2Left.value_or(current.left()), current.top(), image2Width.value_or(current.width()),
            image2Height.value_or(current.height())};
}

} // namespace tessaly
