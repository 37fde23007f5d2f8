#include "document/TextDrag.h"

#include "document/CoverDocument.h"

namespace tessaly {

std::optional<int> TextDrag::itemAt(const CoverDocument& document, int slot, QPointF fraction)
{
    const std::optional<QSizeF> size = document.slotSize(slot);
    if (!size)
        return std::nullopt;
    const QPointF at(fraction.x() * size->width(), fraction.y() * size->height());
    const std::vector<TextItem>& texts = document.texts(slot);
    for (int i = int(texts.size()) - 1; i >= 0; --i) {
        const TextItem& item = texts[size_t(i)];
        if (item.text.trimmed().isEmpty())
            continue;
        const std::optional<SlotGeometry> box = document.textBox(slot, item);
        if (box && box->toCm().normalized().contains(at))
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
    if (item < 0 || size_t(item) >= texts.size() || !size)
        return;
    if (const std::optional<SlotGeometry> box = document.textBox(slot, texts[size_t(item)])) {
        m_start = box->toCm().normalized();
        m_slotSize = *size;
    }
}

void TextDrag::moveBy(QPointF fraction)
{
    if (m_start.isEmpty())
        return;
    m_editing.setBox(m_slot, m_item,
                     m_start.translated(fraction.x() * m_slotSize.width(), fraction.y() * m_slotSize.height()));
}

} // namespace tessaly
