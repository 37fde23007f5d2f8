#pragma once

#include "settings/MainWindowTexts.h"

class QObject;

namespace tessaly {

// Puts composed texts on the controls of a window, each found by its objectName below the root:
// a menu's title, an entry's or a label's caption, a widget's tool tip. A name with no control is
// passed over, so a text for an entry the window does not have yet does no harm.
namespace ControlTextApplier {

void apply(QObject& root, const QList<ControlText>& texts);

} // namespace ControlTextApplier

} // namespace tessaly
