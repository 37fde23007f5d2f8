/*
 * Hit-tests and drags a slot's text items by the boxes the document gives them. itemAt turns a
 * fractional point into centimetres and walks the items from last to first. The constructor
 * records the item's starting box in centimetres, and moveBy shifts that start by the pointer's
 * travel and hands it to TextEditing::setBox, which keeps it inside the slot. Items without a box
 * of their own are measured by extent, the band their laid-out lines take.
 */
#include "document/TextDrag.h"

#include "document/CoverDocument.h"
#include "text/TextLayout.h"

#include <QTextLayout>

#include <algorithm>

namespace tessaly {

std::optional<int> TextDrag::itemAt(const CoverDocument& document, int slot, QPointF fraction)
{
    const std::optional<QSizeF> size = document.slotSize(slot);
    if (!size)
        return std::nullopt;
    // Fractions scale by the slot's size: (0.5, 0.25) on a 12 × 12 cm slot is the point (6, 3) cm.
    const QPointF at(fraction.x() * size->width(), fraction.y() * size->height());
    const std::vector<TextItem>& texts = document.texts(slot);
    for (int i = int(texts.size()) - 1; i >= 0; --i) {
        const TextItem& item = texts[size_t(i)];
        // Blank text draws nothing, so it never catches the point.
        if (item.text.trimmed().isEmpty())
            continue;
        const std::optional<SlotGeometry> box = document.textBox(slot, item);
        if (!box)
            continue;
        const QRectF cm = box->toCm().normalized();
        // An item with its own box is hit anywhere in that box; an item on a face only in the band
        // its lines fill.
        if ((item.box ? cm : extent(item, cm)).contains(at))
            return i;
    }
    return std::nullopt;
}

TextDrag::TextDrag(CoverDocument& document, TextEditing& editing, int slot, int item)
    : m_editing(editing)
    , m_slot(slot)
    , m_item(item)
{
    const std::vector<TextItem>& texts = document.texts(slot);
    const std::optional<QSizeF> size = document.slotSize(slot);
    // On a bad index or an unsized slot m_start stays empty, which makes moveBy do nothing.
    if (item < 0 || size_t(item) >= texts.size() || !size)
        return;
    const TextItem& held = texts[size_t(item)];
    if (const std::optional<SlotGeometry> box = document.textBox(slot, held)) {
        m_start = held.box ? box->toCm().normalized() : extent(held, box->toCm().normalized());
        m_slotSize = *size;
    }
}

QRectF TextDrag::extent(const TextItem& item, const QRectF& box)
{
    const TextLayout layout(item, box.size());
    // Top starts at the frame's height and bottom at zero, so the first piece replaces both; with
    // no pieces bottom <= top and the whole box is returned.
    double top = layout.frame().height(), bottom = 0;
    for (const TextLayout::Piece& piece : layout.pieces()) {
        const QRectF lines = piece.layout->boundingRect();
        top = std::min(top, piece.at.y() + lines.top());
        bottom = std::max(bottom, piece.at.y() + lines.bottom());
    }
    if (bottom <= top)
        return box;
    // From the edge the text's top faces, as far as the lines reach, a margin on either side.
    const double from = std::max(top / TextLayout::UnitsPerCm, 0.0);
    // The band is capped at the box's breadth along the text's up direction: its width when turned
    // a quarter or three quarters, its height otherwise.
    const double across = std::min((bottom - top) / TextLayout::UnitsPerCm + 2 * item.margin.toCm(),
                                   TextLayout::quarterTurns(item.rotation) % 2 ? box.width() : box.height());
    switch (TextLayout::quarterTurns(item.rotation)) {
    case 1: // the top faces right
        return {box.right() - from - across, box.top(), across, box.height()};
    case 2:
        return {box.left(), box.bottom() - from - across, box.width(), across};
    case 3:
        return {box.left() + from, box.top(), across, box.height()};
    default:
        return {box.left(), box.top() + from, box.width(), across};
    }
}

void TextDrag::moveBy(QPointF fraction)
{
    // An empty start means the constructor found nothing to hold.
    if (m_start.isEmpty())
        return;
    m_editing.setBox(m_slot, m_item,
                     m_start.translated(fraction.x() * m_slotSize.width(), fraction.y() * m_slotSize.height()));
}

} // namespace tessaly
