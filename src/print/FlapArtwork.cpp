#include "print/FlapArtwork.h"

#include <QFont>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

namespace tessaly {

namespace {

constexpr int Length = 1063;
constexpr int Depth = 130;
// Thick enough to stay visible when 1063 pixels shrink to a 12 cm panel at low resolutions.
constexpr double Outline = 6;
// The tuck flap's straight sides near the fold, and how far the shoulders step in.
constexpr double Shoulder = 35;
constexpr double Notch = 25;

// A flap lying flat under its panel: the fold edge runs along the top, the free edge below.
QImage flatFlap(bool glue)
{
    QImage image(Length, Depth, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // The outline stays inside the picture, so the flap fills its rectangle to the edges.
    const double left = Outline / 2;
    const double right = Length - Outline / 2;
    const double top = Outline / 2;
    const double bottom = Depth - Outline / 2;
    QPolygonF outline;
    if (glue) {
        const double slant = bottom - top; // 45 degrees
        outline << QPointF(left, top) << QPointF(right, top) << QPointF(right - slant, bottom)
                << QPointF(left + slant, bottom);
    } else {
        const double slant = bottom - Shoulder;
        outline << QPointF(left, top) << QPointF(right, top) << QPointF(right, Shoulder)
                << QPointF(right - Notch, Shoulder) << QPointF(right - Notch - slant, bottom)
                << QPointF(left + Notch + slant, bottom) << QPointF(left + Notch, Shoulder)
                << QPointF(left, Shoulder);
    }
    painter.setPen(QPen(Qt::black, Outline, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPolygon(outline);

    if (glue) {
        // Glue marks, parallel to the slanted ends and well inside them.
        painter.setPen(QPen(Qt::black, 18, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(180, 28), QPointF(250, 98));
        painter.drawLine(QPointF(Length - 180, 28), QPointF(Length - 250, 98));
    }

    QFont font;
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(0, Outline + 8, Length, 50), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("F O L D"));
    return image;
}

// Quarter turns of the flat flap: clockwise brings the fold edge to the right, anticlockwise to the left.
QImage standing(const QImage& flat, bool foldOnRight)
{
    return flat.transformed(QTransform().rotate(foldOnRight ? 90 : -90));
}

} // namespace

const QImage& FlapArtwork::BottomL()
{
    static const QImage image = flatFlap(true);
    return image;
}

const QImage& FlapArtwork::SideL()
{
    static const QImage image = standing(BottomL(), true);
    return image;
}

const QImage& FlapArtwork::BottomR()
{
    static const QImage image = flatFlap(false);
    return image;
}

const QImage& FlapArtwork::SideR()
{
    static const QImage image = standing(BottomR(), false);
    return image;
}

} // namespace tessaly
