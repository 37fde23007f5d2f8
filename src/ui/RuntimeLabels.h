#pragma once

#include "settings/RuntimeTexts.h"

class QLabel;
class QWidget;

namespace tessaly {

// Labels of the main window whose English text is made while the program runs (status line,
// quality, print counter, printer): shown in the language in use, and again after a switch.
namespace RuntimeLabels {

void show(QLabel& label, const QString& english, const TextReader& text);
// Every label that show() filled, in the reader's language.
void showAgain(QWidget& window, const TextReader& text);

} // namespace RuntimeLabels

} // namespace tessaly
