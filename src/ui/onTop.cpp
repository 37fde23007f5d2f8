#include "ui/onTop.h"

#include <QWidget>

namespace tessaly::onTop {

int SetTopmost(QWidget* window, bool topmost)
{
    // Changing window flags re-creates the native window, which hides it and takes the focus
    // back on show: only touch it when the band really changes.
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != topmost) {
        const bool visible = window->isVisible();
        const QRect geometry = window->geometry();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
        window->setGeometry(geometry);
        if (visible)
            window->show();
    }
    return topmost ? 1 : 0;
}

} // namespace tessaly::onTop
