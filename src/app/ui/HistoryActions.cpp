#include "app/ui/HistoryActions.h"

#include "document/CoverHistory.h"
#include "ui/ModeContext.h"
#include "ui/ModeForm.h"

#include <QAction>

namespace tessaly {

HistoryActions::HistoryActions(const ModeContext& context, QObject* parent)
    : QObject(parent)
{
    QUndoStack* stack = &context.history.stack();
    QAction* undo = context.form.UndoEntry;
    QAction* redo = context.form.RedoEntry;
    connect(undo, &QAction::triggered, stack, &QUndoStack::undo);
    connect(redo, &QAction::triggered, stack, &QUndoStack::redo);
    connect(stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    undo->setEnabled(stack->canUndo());
    redo->setEnabled(stack->canRedo());
}

} // namespace tessaly
