/*
 * Closes the window of any earlier opening, has the subclass build and show a new one, then hides
 * or minimises the main window as chosen at construction.
 */
#include "online/ui/MenuWindowController.h"

#include "ui/OfferedEntry.h"

#include <QAction>
#include <QMainWindow>

namespace tessaly {

MenuWindowController::MenuWindowController(const ModeContext& context, QAction* entry, MainWindow aside,
                                           QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_aside(aside)
{
    offerEntry(entry, this, &MenuWindowController::open);
}

void MenuWindowController::open()
{
    // The QPointer is null once the earlier window was deleted, so only a still-existing window is
    // closed.
    if (m_window)
        m_window->close();
    m_window = showWindow();
    if (m_aside == MainWindow::Hidden)
        m_context.window.hide();
    else
        m_context.window.showMinimized();
}

} // namespace tessaly
