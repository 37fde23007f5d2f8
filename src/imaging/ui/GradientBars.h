#pragma once

class QWidget;

namespace tessaly::GradientBars {

// Paints the main window's status bar `stat` (right to left) and counter bar `bars` (bottom to
// top) from light grey to white.
void paint(QWidget* stat, QWidget* bars);

// Paints one box with a gradient from colour1 to colour2 (packed colours) at an angle.
void paintBox(QWidget* box, int colour1, int colour2, float angle);

} // namespace tessaly::GradientBars
