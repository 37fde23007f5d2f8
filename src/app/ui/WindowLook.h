#pragma once

#include <QRect>

class QFont;
class QLabel;
class QWidget;

namespace tessaly::WindowLook {

// Arial at a point size; Liberation Sans stands in for it with the same metrics.
QFont arial(double pointSize);

// A fixed-size white window of the program in Arial 8.25, named for tests and style sheets.
void setUp(QWidget* window, const char* name, int width, int height);

// Moves a window to the middle of the primary screen.
void centreOnScreen(QWidget* window);

// The banner picture stretched over a rectangle.
QLabel* banner(QWidget* parent, const char* name, const QRect& geometry);

} // namespace tessaly::WindowLook
