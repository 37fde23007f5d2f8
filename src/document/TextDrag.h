#pragma once

#include "document/TextEditing.h"

#include <QPointF>
#include <QRectF>

#include <optional>

namespace tessaly {

class CoverDocument;

// Moving a text item's box by dragging it over the slot's picture. The picture shows the slot
// stretched to its rectangle, so a point is given as fractions of the slot (0 to 1 across and
// down) and turns into centimetres by the slot's size alone.
class TextDrag {
public:
    // The item whose text shows under the point: the one drawn last, on top, where they overlap;
    // none where no text shows. Text on a face counts where its lines are, not the whole face.
    static std::optional<int> itemAt(const CoverDocument& document, int slot, QPointF fraction);

    // Takes hold of the item as it lies now; a drag of an index outside the list moves nothing.
    // Text on a face leaves it in a box of its lines' extent, so it can move along the face.
    TextDrag(CoverDocument& document, TextEditing& editing, int slot, int item);

    int slot() const { return m_slot; }
    int item() const { return m_item; }
    // The box moved by the way the pointer has gone since the press, in fractions of the slot; it
    // becomes the item's own box and stays inside the slot.
    void moveBy(QPointF fraction);

    // The part of its box an item's lines take, margin kept round them, across the box's whole
    // breadth: in centimetres of the slot, as the box.
    static QRectF extent(const TextItem& item, const QRectF& box);

private:
    TextEditing& m_editing;
    int m_slot;
    int m_item;
    QRectF m_start; // the box at the press, in centimetres; empty for no box
    QSizeF m_slotSize;
};

} // namespace tessaly
