#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tessaly::PreviewGeometry {

inline constexpr int Margin = 8;     // picture and view left edge
inline constexpr int Top = 24;       // picture and view top edge, under the caption row
inline constexpr int ButtonTop = 4;  // close and minimise pictures
inline constexpr int BarThickness = 17;
inline constexpr int CornerSize = 25;

// The preview shows a slot at twice its on-screen size, whatever the picture's proportions.
QSize previewPicture(QSize slotDisplay);

// Outer window size of the preview: 15.8 twips a pixel across and 18 down, 15 twips to the pixel.
QSize previewOuter(QSize previewPicture);

// Close picture flush with the right edge of the preview picture; minimise 3 px left of it.
int previewCloseLeft(int pictureLeft, int pictureWidth, int buttonWidth);
int previewMinimiseLeft(int closeLeft, int buttonWidth);

// Where the zoom window's controls go for an inner window size.
struct ZoomLayout {
    QRect view; // outer rectangle, border included
    QRect horizontalBar;
    QRect verticalBar;
    int closeLeft;
    int minimiseLeft;
    QPoint corner;
};
ZoomLayout zoomLayout(QSize inner, int buttonWidth);

// How far the view can scroll into a picture: the whole overhang, 0 when the picture fits.
int scrollRange(int pictureSize, int viewInnerSize);

} // namespace tessaly::PreviewGeometry
