/*
 * Keeps the two slots of a cover in a fixed two-element array that is reached only through at(),
 * which maps slot 1 or 2 to index 0 or 1 and throws for any other number. Each setter first
 * changes the slot's fields and then emits the signals naming what changed, so a listener such as
 * the undo history reads a document that is already updated. Text boxes are derived from the
 * layout: textBox picks an item's own box, its face's or the whole slot, textsInSlot collects
 * those from the slot's corner, and placedTexts shifts them onto the sheet.
 */
#include "document/CoverDocument.h"

#include "base/RuntimeError.h"
#include "catalogue/CoverCatalogue.h"

namespace tessaly {

CoverDocument::Slot& CoverDocument::at(int slot)
{
    // Reuses the const overload's range check and casts constness away; the slot belongs to this
    // non-const object, so writing through the result is allowed.
    return const_cast<Slot&>(std::as_const(*this).at(slot));
}

const CoverDocument::Slot& CoverDocument::at(int slot) const
{
    // A slot of 0, 3 or -1 throws here, before any caller has changed a field.
    if (slot != 1 && slot != 2)
        throw RuntimeError::of(Err::SubscriptOutOfRange);
    return m_slots[slot - 1];
}

void CoverDocument::loadPicture(int slot, const QImage& picture, const QString& infoLine, bool framed,
                                const QByteArray& source)
{
    at(slot).picture = picture;
    at(slot).source = source;
    at(slot).infoLine = infoLine;
    at(slot).framed = framed;
    at(slot).opened = true;
    // Every field is set before either signal fires, so a listener reading pictureState during
    // infoLineChanged already sees the new picture.
    emit infoLineChanged(slot);
    emit pictureChanged(slot);
}

void CoverDocument::setPicture(int slot, const QImage& picture)
{
    at(slot).picture = picture;
    // The stored bytes would no longer match the changed pixels, so a cover file would otherwise
    // keep the old photo.
    at(slot).source.clear();
    emit pictureChanged(slot);
}

CoverDocument::PictureState CoverDocument::pictureState(int slot) const
{
    const Slot& s = at(slot);
    return {s.picture, s.infoLine, s.opened, s.framed, s.source};
}

void CoverDocument::restorePicture(int slot, const PictureState& state)
{
    Slot& s = at(slot);
    s.picture = state.picture;
    s.infoLine = state.infoLine;
    s.opened = state.opened;
    s.framed = state.framed;
    s.source = state.source;
    emit infoLineChanged(slot);
    emit pictureChanged(slot);
}

void CoverDocument::setTexts(int slot, std::vector<TextItem> texts)
{
    at(slot).texts = std::move(texts);
    emit textsChanged(slot);
}

std::vector<PlacedText> CoverDocument::textsInSlot(int slot) const
{
    std::vector<PlacedText> placed;
    for (const TextItem& item : at(slot).texts) {
        // An item holding only spaces trims to empty and is left out, like one with no text.
        if (item.text.trimmed().isEmpty())
            continue;
        // While the slot's size is no number, textBox gives none and every item is dropped.
        if (const std::optional<SlotGeometry> box = textBox(slot, item))
            placed.push_back({item, *box});
    }
    return placed;
}

std::optional<QSizeF> CoverDocument::slotSize(int slot) const
{
    const std::optional<SlotGeometry> printed = m_layout.slot(slot).numbers();
    if (!printed)
        return std::nullopt;
    // Normalizing makes a slot typed with a negative width of -12 cm report a width of 12.
    return printed->toCm().normalized().size();
}

std::optional<SlotGeometry> CoverDocument::textBox(int slot, const TextItem& item) const
{
    const std::optional<QSizeF> size = slotSize(slot);
    if (!size)
        return std::nullopt;
    // Precedence: the item's own box, then its face's box, then the whole slot.
    if (item.box)
        return *item.box;
    const SlotFaces slotFaces = faces(slot);
    // A negative face, or face 3 when the layout has only two faces, falls through to the whole
    // slot.
    if (item.face >= 0 && size_t(item.face) < slotFaces.size())
        return slotFaces[size_t(item.face)].box;
    // The whole slot measured from its own corner, so x and y are zero.
    return SlotGeometry{Length(), Length(), Length::cm(size->width()), Length::cm(size->height())};
}

std::vector<PlacedText> CoverDocument::placedTexts(int slot) const
{
    std::vector<PlacedText> placed = textsInSlot(slot);
    if (placed.empty())
        return placed;
    // The slot's corner on the sheet, whichever way its size was typed.
    const QPointF corner = m_layout.slot(slot).numbers()->toCm().normalized().topLeft();
    for (PlacedText& text : placed) {
        // A slot cornered at (2, 3) cm moves an item boxed at x = 1 cm to x = 3 cm on the sheet.
        text.onSheet.x += Length::cm(corner.x());
        text.onSheet.y += Length::cm(corner.y());
    }
    return placed;
}

void CoverDocument::placeBitmap(int slot, const QImage& bitmap)
{
    at(slot).picture = bitmap;
    at(slot).source.clear();
    // The opened flag and the information line are left as they were.
    at(slot).framed = false;
    emit pictureChanged(slot);
}

void CoverDocument::clearPicture(int slot)
{
    Slot& cleared = at(slot);
    cleared.picture = QImage();
    cleared.source.clear();
    cleared.opened = false;
    cleared.framed = false;
    cleared.infoLine.clear();
    emit infoLineChanged(slot);
    emit pictureChanged(slot);
}

void CoverDocument::setInfoLine(int slot, const QString& text)
{
    at(slot).infoLine = text;
    emit infoLineChanged(slot);
}

void CoverDocument::setFramed(int slot, bool framed)
{
    at(slot).framed = framed;
    emit pictureChanged(slot);
}

void CoverDocument::setCaptions(const QString& caption1, const QString& caption2)
{
    // Both captions are set at once and indexed directly, so no slot check is needed.
    m_slots[0].caption = caption1;
    m_slots[1].caption = caption2;
    emit captionsChanged();
}

QString CoverDocument::coverType() const
{
    return m_type ? m_type->entry : QString();
}

std::optional<CoverFamily> CoverDocument::family() const
{
    return m_type ? std::optional(m_type->family) : std::nullopt;
}

bool CoverDocument::paperSleeve() const
{
    return m_type && m_type->paperSleeve;
}

bool CoverDocument::coverTypeFramed() const
{
    // With no cover type yet this is true, so pictures are framed whenever the setting asks for
    // it.
    return !m_type || m_type->framed;
}

void CoverDocument::setCoverType(const CoverType& type, const CoverLayout& layout)
{
    m_type = &type;
    m_layout = layout;
    m_slotCount = type.slotCount();
    // Checked before clearing, so templateChanged fires only when a template was actually ended.
    const bool hadTemplate = !m_templateName.isEmpty();
    m_templateName.clear();
    emit coverTypeChanged();
    if (hadTemplate)
        emit templateChanged();
    emit layoutChanged();
}

void CoverDocument::setTemplate(const QString& fileName, const CoverLayout& layout, int slotCount)
{
    m_templateName = fileName;
    m_layout = layout;
    m_slotCount = slotCount;
    emit templateChanged();
    emit layoutChanged();
}

void CoverDocument::setLayout(const CoverLayout& layout)
{
    m_layout = layout;
    emit layoutChanged();
}

SlotFaces CoverDocument::faces(int slot) const
{
    at(slot); // refuses a slot other than 1 or 2
    return m_layout.faces(slot);
}

void CoverDocument::setSlotGeometry(int slot, const SlotLayout& geometry)
{
    at(slot); // refuses a slot other than 1 or 2 before anything changes
    m_layout.slot(slot) = geometry;
    emit layoutChanged();
}

} // namespace tessaly
