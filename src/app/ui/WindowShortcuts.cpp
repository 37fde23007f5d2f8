/*
 * Filters the shortcut-override events of the window's text fields. When the pressed keys match
 * the shortcut of an enabled window action, the field is told not to keep the key, so the action
 * fires instead.
 */
#include "app/ui/WindowShortcuts.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>

namespace tessaly {

WindowShortcuts::WindowShortcuts(QWidget& window)
    : QObject(&window)
    , m_window(window)
{
    // Only the fields that exist now are watched; fields created later are not.
    for (QLineEdit* field : window.findChildren<QLineEdit*>())
        field->installEventFilter(this);
}

bool WindowShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    // An override left unaccepted lets the key go to the window's shortcut.
    if (event->type() == QEvent::ShortcutOverride && isWindowShortcut(*static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool WindowShortcuts::isWindowShortcut(const QKeyEvent& key) const
{
    const QKeySequence pressed(key.keyCombination());
    const QList<QAction*> actions = m_window.findChildren<QAction*>();
    return std::any_of(actions.begin(), actions.end(), [&pressed](const QAction* a) {
        // Disabled actions and actions without a shortcut never match, so their keys stay with the
        // field.
        return a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == pressed;
    });
}

} // namespace tessaly
