#pragma once

#include "ui/ModeContext.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class QAction;

namespace tessaly {

// A main-window menu entry that opens a window of its own: an opening closes the window of the
// last one, and the main window steps aside while the new one is shown.
class MenuWindowController : public QObject {
    Q_OBJECT
public:
    enum class MainWindow { Hidden, Minimised };

    void open();

protected:
    // Enables the entry and opens on it.
    MenuWindowController(const ModeContext& context, QAction* entry, MainWindow aside, QObject* parent);

    // The new window, shown and loaded.
    virtual QWidget* showWindow() = 0;
    // The window of the last opening while it is open.
    QWidget* opened() const { return m_window; }

    ModeContext m_context;

private:
    MainWindow m_aside;
    QPointer<QWidget> m_window;
};

} // namespace tessaly
