#include "document/FaceTexts.h"

#include "document/CoverDocument.h"
#include "text/TrackList.h"

#include <algorithm>

namespace tessaly::FaceTexts {

namespace {

// A band across the top of a round face that lies wholly inside the disc: from 12 % to 32 % of
// the diameter down, a little narrower than the circle at the band's top edge (64 %), so text at
// the top of a disc label never reaches past its round edge.
SlotGeometry topBandOfDisc(const SlotGeometry& face)
{
    const double side = std::min(face.w.toCm(), face.h.toCm());
    const double left = face.x.toCm() + (face.w.toCm() - 0.64 * side) / 2;
    const double top = face.y.toCm() + (face.h.toCm() - side) / 2 + 0.12 * side;
    return {Length::cm(left), Length::cm(top), Length::cm(0.64 * side), Length::cm(0.2 * side)};
}

} // namespace

TextItem title(const QString& text)
{
    TextItem item;
    item.text = text;
    item.vertical = TextItem::Vertical::Top;
    item.bold = true;
    return item;
}

TextItem spine(const QString& text)
{
    TextItem item;
    item.text = text;
    // A spine is a narrow strip: the fitted size follows its width, so the largest stays modest.
    item.maxPoints = 18;
    item.margin = Length::mm(1);
    return item;
}

TextItem tracks(const TrackList& tracks)
{
    TextItem item;
    item.kind = TextItem::Kind::TrackList;
    item.text = tracks.toText();
    item.maxPoints = 14;
    return item;
}

TextItem onFace(TextItem item, const CoverFace& face, int index, bool bottomToTop)
{
    item.face = index;
    const bool upright = face.box.h.toCm() > face.box.w.toCm();
    if (face.kind == FaceKind::Spine && upright)
        item.rotation = bottomToTop ? 270 : 90;
    if (face.kind == FaceKind::Disc && item.vertical == TextItem::Vertical::Top)
        item.box = topBandOfDisc(face.box);
    return item;
}

bool add(CoverDocument& document, FaceKind kind, const TextItem& item, bool everyFace, bool bottomToTop, bool replace)
{
    bool added = false;
    for (int slot = 1; slot <= document.slotCount() && !(added && !everyFace); ++slot) {
        std::vector<TextItem> texts = document.texts(slot);
        const SlotFaces faces = document.faces(slot);
        bool changed = false;
        for (size_t i = 0; i < faces.size() && !(added && !everyFace); ++i) {
            if (faces[i].kind != kind)
                continue;
            const auto onThisFace = [i](const TextItem& t) { return t.kind == TextItem::Kind::Plain && t.face == int(i); };
            const auto found = std::find_if(texts.begin(), texts.end(), onThisFace);
            if (replace && found != texts.end())
                found->text = item.text;
            else
                texts.push_back(onFace(item, faces[i], int(i), bottomToTop));
            added = changed = true;
        }
        if (changed)
            document.setTexts(slot, std::move(texts));
    }
    return added;
}

} // namespace tessaly::FaceTexts
