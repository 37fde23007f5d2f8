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

// Adds the item to the first face of that kind (slot 1 before slot 2), or to every face of that
// kind; a spine that stands upright turns its text to read along it, top to bottom unless
// bottomToTop. False when the layout has no face of that kind; the document is then unchanged.
bool add(CoverDocument& document, FaceKind kind, const TextItem& item, bool everyFace, bool bottomToTop = false);

} // namespace FaceTexts
} // namespace tessaly
