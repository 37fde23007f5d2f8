/*
 * Rebuilds a window's flags as a plain titled window without system menu or buttons, keeping
 * stay-on-top when it was set.
 */
#include "ui/CFormBorder.h"

#include <QWidget>

namespace tessaly {

void CFormBorder::RemoveSystemMenu(QWidget* window)
{
    const bool topmost = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (topmost)
        flags |= Qt::WindowStaysOnTopHint;
    window->setWindowFlags(flags);
}

} // namespace tessaly
