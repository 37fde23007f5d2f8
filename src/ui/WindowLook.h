#pragma once

#include "settings/WindowTexts.h"

#include <QRect>

class QFont;
class QPoint;
class QSize;
class QLabel;
class QWidget;

namespace tessaly::WindowLook {

// Arial at a point size; Liberation Sans stands in for it with the same metrics.
QFont arial(double pointSize);

// A fixed-size white window of the program in Arial 8.25, named for tests and style sheets.
void setUp(QWidget* window, const char* name, int width, int height);

// Moves a window to the middle of the primary screen.
void centreOnScreen(QWidget* window);

// Top-left position that puts a frame of that size centred on the point.
QPoint frameTopLeft(const QPoint& centre, const QSize& frame);
// Keeps the window's frame (title bar included) centred on the primary screen until it is shown
// and framed by the window manager.
void centreFrameOnScreen(QWidget* window);
// The same, centred on the owner's frame.
void centreFrameOn(QWidget* window, const QWidget* owner);

// Beside the owner's frame, right of it where the screen has room, else left of it, so what the
// owner shows stays in sight.
void placeBeside(QWidget* window, const QWidget* owner);

// Every menu and popup of the program white, with the style's highlight and border.
void whiteMenus();

// The banner picture stretched over a rectangle, with the tagline "Tagline" in the reader's
// language over it.
QLabel* banner(QWidget* parent, const char* name, const QRect& geometry, const TextReader& texts = {});

} // namespace tessaly::WindowLook
