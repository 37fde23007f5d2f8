/*
 * Sends a synthetic drag-enter and then a drop to the widget's centre, offering copy or move, and
 * reports the action the widget chose.
 */
#include "DropHelper.h"

#include <QApplication>
#include <QDropEvent>
#include <QWidget>

namespace tessaly::test {

Qt::DropAction dropOn(QWidget* target, const QMimeData& data)
{
    const QPoint at = target->rect().center();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A widget that refuses the enter event never gets the drop in a real drag, so none is sent.
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

} // namespace tessaly::test
