#pragma once

class QAction;
class QUndoStack;

namespace tessaly::UndoActions {

// An undo and a redo action that take the history's steps and are on while there is one to take.
void attach(QAction* undo, QAction* redo, QUndoStack* stack);

} // namespace tessaly::UndoActions
