#pragma once

#include <Qt>

class QMimeData;
class QWidget;

namespace tessaly::test {

// Drags data onto a widget and drops it, as a drag from another program does: the widget
// sees the enter event first, then the drop. Returns the drop effect reported to the source.
Qt::DropAction dropOn(QWidget* target, const QMimeData& data);

} // namespace tessaly::test
