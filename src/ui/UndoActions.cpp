/*
 * Wires an undo and a redo action to a stack both ways: triggering an action steps the stack, and
 * the stack's can-undo and can-redo changes switch the actions on and off.
 */
#include "ui/UndoActions.h"

#include <QAction>
#include <QUndoStack>

namespace tessaly::UndoActions {

void attach(QAction* undo, QAction* redo, QUndoStack* stack)
{
    QObject::connect(undo, &QAction::triggered, stack, &QUndoStack::undo);
    QObject::connect(redo, &QAction::triggered, stack, &QUndoStack::redo);
    QObject::connect(stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    QObject::connect(stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    // The change signals report only later changes, so the stack's present state is copied once
    // here.
    undo->setEnabled(stack->canUndo());
    redo->setEnabled(stack->canRedo());
}

} // namespace tessaly::UndoActions
