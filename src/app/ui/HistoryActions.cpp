/*
 * The constructor passes the form's Undo and Redo entries, with the cover history's stack, to
 * UndoActions; the object holds nothing of its own.
 */
#include "app/ui/HistoryActions.h"

#include "document/CoverHistory.h"
#include "ui/ModeContext.h"
#include "ui/ModeForm.h"
#include "ui/UndoActions.h"

namespace tessaly {

HistoryActions::HistoryActions(const ModeContext& context, QObject* parent)
    : QObject(parent)
{
    UndoActions::attach(context.form.UndoEntry, context.form.RedoEntry, &context.history.stack());
}

} // namespace tessaly
