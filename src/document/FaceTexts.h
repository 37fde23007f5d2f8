#pragma once

#include "catalogue/CoverFace.h"
#include "text/TextItem.h"

namespace tessaly {

class CoverDocument;
class TrackList;

// New text items for the faces of a cover: a title at the top of the front, a spine's text turned
// to read along it, a track list on the back.
namespace FaceTexts {

TextItem title(const QString& text);
TextItem spine(const QString& text);
TextItem tracks(const TrackList& tracks);

// The item placed on face `index` of a slot, of which `face` is the box: a spine that stands upright
// turns its text to read along it (top to bottom unless bottomToTop), a title at the top of a
// disc takes a band that stays inside the round label.
TextItem onFace(TextItem item, const CoverFace& face, int index, bool bottomToTop);

// Adds the item to the first face of that kind (slot 1 before slot 2), or to every face of that
// kind, as onFace places it. False when the layout has no face of that kind; the document is then unchanged.
// With replace, a face that already holds a plain item has that item's text changed instead, so the
// same texts put twice do not pile up.
bool add(CoverDocument& document, FaceKind kind, const TextItem& item, bool everyFace, bool bottomToTop = false,
         bool replace = false);

} // namespace FaceTexts
} // namespace tessaly
