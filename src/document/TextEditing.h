#pragma once

#include "catalogue/CoverFace.h"
#include "settings/TextReader.h"
#include "text/TextItem.h"
#include "text/TrackList.h"

#include <QRectF>
#include <QStringList>

#include <optional>

namespace tessaly {

class CoverDocument;

// The changes the Text window and dragging make to a slot's text items. Each is one setTexts on
// the document, so the slot picture, an open print preview and the history follow it; an index
// outside the list changes nothing.
class TextEditing {
public:
    // bottomToTop: the SpineText setting, the way text along an upright spine reads.
    TextEditing(CoverDocument& document, bool bottomToTop);

    // A new empty item at the end of the slot's list with the defaults of its kind: a title on the
    // slot's front face, a track list on its back face, else on its largest face. Its index.
    int add(int slot, TextItem::Kind kind);
    // Tracks into the cover's track list: the first track-list item of a slot in use, else a new one
    // on the first back face. The slot filled; 0 where the cover has neither (nothing changes).
    int fillTracks(const TrackList& tracks);
    void remove(int slot, int index);
    // Moves the item `by` places along the list (a later item is drawn over an earlier one), not
    // past either end. Its new index.
    int move(int slot, int index, int by);
    // The item as a field of the window has changed it.
    void change(int slot, int index, const TextItem& item);
    // Onto a face of the slot, its own box dropped; text leaving an upright spine stands up again.
    void placeOnFace(int slot, int index, int face);
    // Into a box of its own, where it lies now.
    void placeInOwnBox(int slot, int index);
    // Its own box, in centimetres from the slot's corner, kept inside the slot.
    void setBox(int slot, int index, const QRectF& cm);

    // The face a new item of the kind goes to.
    int faceFor(int slot, TextItem::Kind kind) const;
    // The slot's faces by their kinds' names in the reader's language, numbered where a kind
    // comes twice.
    QStringList faceNames(int slot, const TextReader& texts) const;
    static QString kindName(FaceKind kind, const TextReader& texts);
    // How the list of items names one: its first line of text, or what kind of empty item it is.
    static QString listName(const TextItem& item, const TextReader& texts);

private:
    std::optional<TextItem> item(int slot, int index) const;
    TextItem fresh(int slot, TextItem::Kind kind) const;

    CoverDocument& m_document;
    bool m_bottomToTop;
};

} // namespace tessaly
