#pragma once

#include "catalogue/CoverFamily.h"
#include "imaging/AdjustPass.h"

#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace tessaly {

// Sizes of the adjust dialog's parts that its form fixes; the layout places them.
struct AdjustParts {
    double effectHeight = 17;
    double barHeight = 17;
    double barWidth = 150; // designed width of a colour bar
    double labelWidth = 36;
    QSizeF frame{76, 41};
};

// Where the adjust dialog's controls go for a slot, an effect and a cover family. The preview is
// f times the slot's on-screen size and the window's size follows the slot's, in twips (15 to
// the pixel), as the form was designed.
class AdjustLayout {
public:
    static constexpr double TwipsPerPixel = 15;

    // slotSize: on-screen width and height in pixels of the slot's picture control.
    AdjustLayout(AdjustEffect effect, int slot, CoverFamily family, const QSize& slotSize,
                 const AdjustParts& parts = {});

    double factor() const { return m_factor; }
    // The preview in pixels, unrounded (361.5 × 217.5 for a 241 × 145 slot at 1.5).
    QSizeF preview() const { return m_preview; }
    QSizeF windowTwips() const { return m_windowTwips; }
    // Whole pixels, for the widgets.
    QSize previewPixels() const { return m_preview.toSize(); }
    QSize windowPixels() const { return (m_windowTwips / TwipsPerPixel).toSize(); }

    QRectF previewRect() const { return {Margin, Margin, m_preview.width(), m_preview.height()}; }
    QRectF effectRect() const;
    QRectF frameRect() const;
    // Brightness and contrast.
    QRectF levelBarRect() const;
    // Colour: bars 0 red, 1 green, 2 blue and their labels.
    QRectF colourBarRect(int index) const;
    QRectF colourLabelRect(int index) const;

private:
    static constexpr double Margin = 8;
    static constexpr double BarGap = 3;
    static constexpr double BarToFrame = 10;
    static constexpr double NarrowLabelShift = 5;

    // The colour bars are a third of the preview wide for slot 2 and for a CD cover's slot 1.
    bool narrowColourBars() const;

    AdjustEffect m_effect;
    int m_slot;
    bool m_cd;
    AdjustParts m_parts;
    double m_factor = 1.5;
    QSizeF m_preview;
    QSizeF m_windowTwips;
};

} // namespace tessaly
