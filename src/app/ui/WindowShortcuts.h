#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

namespace tessaly {

// Gives a window's shortcuts priority over its text fields, which would otherwise keep Ctrl+E,
// Ctrl+P and the like as editing keys of their own while they have the focus.
class WindowShortcuts : public QObject {
    Q_OBJECT
public:
    // Watches every text field the window holds now, the type box's edit field included.
    explicit WindowShortcuts(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isWindowShortcut(const QKeyEvent& key) const;

    QWidget& m_window;
};

} // namespace tessaly
