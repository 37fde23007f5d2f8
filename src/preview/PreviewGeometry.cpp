/*
 * Pure layout arithmetic for the preview and zoom windows, shared by both so their sizes and
 * control positions follow the same rules.
 */
#include "preview/PreviewGeometry.h"

#include <algorithm>
#include <cmath>

namespace tessaly::PreviewGeometry {

namespace {

int twipsToPixels(double twips)
{
    // Converts at 15 twips per pixel, rounded to the nearest pixel; for example, 3160 twips gives
    // 210.67, which becomes 211.
    return int(std::nearbyint(twips / 15.0));
}

} // namespace

QSize previewPicture(QSize slotDisplay)
{
    return slotDisplay * 2;
}

QSize previewOuter(QSize picture)
{
    // For a 200×150 picture: 15.8 × 200 = 3160 twips → 211 px across, and 18 × 150 = 2700 twips →
    // 180 px down.
    return {twipsToPixels(15.8 * picture.width()), twipsToPixels(18.0 * picture.height())};
}

int previewCloseLeft(int pictureLeft, int pictureWidth, int buttonWidth)
{
    return pictureLeft + pictureWidth - buttonWidth;
}

int previewMinimiseLeft(int closeLeft, int buttonWidth)
{
    return closeLeft - buttonWidth - 3;
}

ZoomLayout zoomLayout(QSize inner, int buttonWidth)
{
    // A window made very small (or minimised) has no room; sizes stop at 0 instead of going negative.
    const int viewWidth = std::max(0, inner.width() - 33);
    // For an inner size of 400×300, the view is 367×242 and the bars sit at x 375 and y 266.
    const int viewHeight = std::max(0, inner.height() - 58);
    ZoomLayout l;
    l.view = QRect(Margin, Top, viewWidth, viewHeight);
    l.horizontalBar = QRect(Margin, Top + viewHeight, viewWidth, BarThickness);
    l.verticalBar = QRect(Margin + viewWidth, Top, BarThickness, viewHeight);
    l.closeLeft = Margin + viewWidth;
    // With 20 px buttons, minimise sits 30 px left of close.
    l.minimiseLeft = int(std::nearbyint(l.closeLeft - 1.5 * buttonWidth));
    l.corner = QPoint(inner.width() - CornerSize, inner.height() - CornerSize);
    return l;
}

int scrollRange(int pictureSize, int viewInnerSize)
{
    return std::max(0, pictureSize - viewInnerSize);
}

} // namespace tessaly::PreviewGeometry
