/*
 * Draws a text item over a device rectangle. paint builds a TextLayout for the box in centimetres,
 * then maps the layout's units onto the rectangle. It scales each axis separately, turns the text
 * by quarter turns about the rectangle's centre and centres the frame in it. An outline or shadow,
 * if any, is drawn first from the glyph shapes, then the pieces as real text in the item's colour.
 * The layout is returned so the caller can check fits or leftover tracks.
 */
#include "text/TextPainter.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>

namespace tessaly {

namespace {

// Of the font size: how wide an outline is drawn and how far a shadow falls.
constexpr double OutlineShare = 0.16;
// At 12 pt the em is 120 units: the outline pen is 19.2 units wide and the shadow falls 8.4 units
// right and down.
constexpr double ShadowShare = 0.07;

// The outlines of every glyph laid out, for the effects.
QPainterPath glyphShapes(const TextLayout& layout)
{
    // Each glyph's path is moved by its run position plus its piece's offset. Glyphs and positions
    // are paired only as far as both lists reach.
    QPainterPath shapes;
    for (const TextLayout::Piece& piece : layout.pieces()) {
        for (const QGlyphRun& run : piece.layout->glyphRuns()) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
                shapes.addPath(font.pathForGlyph(glyphs[i]).translated(piece.at + positions[i]));
        }
    }
    return shapes;
}

QColor contrasting(const QColor& colour)
{
    // Text lighter than half lightness gets black behind it, otherwise white.
    return colour.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace

TextLayout TextPainter::paint(QPainter& painter, const TextItem& item, const QRectF& device, double dpi)
{
    // The pixel rectangle's size divided by the device's dots per centimetre gives the box in
    // centimetres.
    return paint(painter, item, device.size() / Length::dotsPerCm(dpi), device);
}

TextLayout TextPainter::paint(QPainter& painter, const TextItem& item, QSizeF boxCm, const QRectF& device)
{
    TextLayout layout(item, boxCm);
    // Returns the layout undrawn when it has no pieces, or when either side of boxCm is zero or
    // negative.
    if (layout.pieces().empty() || boxCm.isEmpty())
        return layout;
    const QRectF box = device.normalized();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Scaling by the whole box while the frame is the box less its margins leaves the margin
    // around the text once the frame is centred. Each axis is scaled on its own, so a slightly
    // stretched printer rectangle stretches the text with it.
    painter.translate(box.center());
    painter.scale(box.width() / (std::abs(boxCm.width()) * TextLayout::UnitsPerCm),
                  box.height() / (std::abs(boxCm.height()) * TextLayout::UnitsPerCm));
    painter.rotate(TextLayout::quarterTurns(item.rotation) * 90);
    painter.translate(-layout.frame().width() / 2, -layout.frame().height() / 2);

    const double em = layout.points() * TextLayout::UnitsPerPoint;
    // Drawn before the text so the effect lies beneath it. The shadow is offset in the text's own
    // turned coordinates and filled at 60% opacity.
    if (item.effect != TextItem::Effect::None) {
        const QPainterPath shapes = glyphShapes(layout);
        QColor behind = contrasting(item.colour);
        if (item.effect == TextItem::Effect::Outline) {
            painter.strokePath(shapes, QPen(behind, em * OutlineShare, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        } else {
            behind.setAlphaF(0.6);
            painter.fillPath(shapes.translated(em * ShadowShare, em * ShadowShare), behind);
        }
    }
    painter.setPen(item.colour);
    for (const TextLayout::Piece& piece : layout.pieces())
        piece.layout->draw(&painter, piece.at);
    painter.restore();
    return layout;
}

} // namespace tessaly
