#include "document/FaceTexts.h"

#include "document/CoverDocument.h"
#include "text/TrackList.h"

namespace tessaly::FaceTexts {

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

bool add(CoverDocument& document, FaceKind kind, const TextItem& item, bool everyFace, bool bottomToTop)
{
    bool added = false;
    for (int slot = 1; slot <= document.slotCount() && !(added && !everyFace); ++slot) {
        std::vector<TextItem> texts = document.texts(slot);
        const SlotFaces faces = document.faces(slot);
        for (size_t i = 0; i < faces.size() && !(added && !everyFace); ++i) {
            if (faces[i].kind != kind)
                continue;
            TextItem placed = item;
            placed.face = int(i);
            const bool upright = faces[i].box.h.toCm() > faces[i].box.w.toCm();
            if (kind == FaceKind::Spine && upright)
                placed.rotation = bottomToTop ? 270 : 90;
            texts.push_back(placed);
            added = true;
        }
        if (texts.size() != document.texts(slot).size())
            document.setTexts(slot, std::move(texts));
    }
    return added;
}

} // namespace tessaly::FaceTexts
