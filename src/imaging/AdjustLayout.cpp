/*
 * Computes the adjust dialog's geometry from a slot's on-screen size. The constructor picks the
 * preview's scale and the twips per preview pixel; each rect then stacks on an earlier one: the
 * effect under the preview, the level bar under the effect, the colour bars and labels to the left
 * of the frame. The rect methods call one another, so moving one moves those built on it.
 */
#include "imaging/AdjustLayout.h"

namespace tessaly {

AdjustLayout::AdjustLayout(AdjustEffect effect, int slot, CoverFamily family, const QSize& slotSize,
                           const AdjustParts& parts)
    : m_effect(effect)
    , m_slot(slot)
    , m_cd(family == CoverFamily::CD)
    , m_parts(parts)
{
    // Twips per preview pixel, across and down: a 241 × 145 slot at 1.5 gives a 361.5 × 217.5
    // preview and a 5784 × 4785 twip window.
    double widthTwips = 16;
    double heightTwips = 22;
    if (effect == AdjustEffect::Colour) {
        // Colour on slot 2 of a cover that is not a CD gets a 2.5 times preview and a shorter
        // window per pixel.
        if (slot == 2 && !m_cd) {
            m_factor = 2.5;
            heightTwips = 19.2;
        }
    } else if (slot == 2) {
        widthTwips = 16.6;
    }
    m_preview = QSizeF(slotSize) * m_factor;
    m_windowTwips = QSizeF(m_preview.width() * widthTwips, m_preview.height() * heightTwips);
}

bool AdjustLayout::narrowColourBars() const
{
    return m_slot == 2 || m_cd;
}

QRectF AdjustLayout::effectRect() const
{
    const QRectF preview = previewRect();
    return {preview.left(), preview.bottom(), preview.width(), m_parts.effectHeight};
}

QRectF AdjustLayout::levelBarRect() const
{
    const QRectF effect = effectRect();
    return {effect.left(), effect.bottom(), effect.width(), m_parts.barHeight};
}

QRectF AdjustLayout::frameRect() const
{
    if (m_effect == AdjustEffect::Colour) {
        const QRectF effect = effectRect();
        // For Colour the frame starts half the effect's height below the effect rect and lines up
        // with the preview's right edge.
        return {previewRect().right() - m_parts.frame.width(), effect.top() + 1.5 * effect.height(),
                m_parts.frame.width(), m_parts.frame.height()};
    }
    const QRectF bar = levelBarRect();
    return {bar.right() - m_parts.frame.width(), bar.bottom(), m_parts.frame.width(), m_parts.frame.height()};
}

QRectF AdjustLayout::colourBarRect(int index) const
{
    const double width = narrowColourBars() ? m_preview.width() / 3 : m_parts.barWidth;
    // Bars stack down from the effect rect, each a bar's height plus BarGap below the one before.
    const double top = effectRect().bottom() + index * (m_parts.barHeight + BarGap);
    return {frameRect().left() - width - BarToFrame, top, width, m_parts.barHeight};
}

QRectF AdjustLayout::colourLabelRect(int index) const
{
    const QRectF bar = colourBarRect(index);
    // Narrow bars shift their label 5 pixels right, so it overlaps the bar's left edge.
    const double shift = narrowColourBars() ? NarrowLabelShift : 0;
    return {bar.left() - m_parts.labelWidth + shift, bar.top(), m_parts.labelWidth, m_parts.barHeight};
}

} // namespace tessaly
