#pragma once

class QWidget;

namespace tessaly {

// Takes away a window's system menu and title-bar buttons; the window offers its own
// close and minimise pictures instead.
class CFormBorder {
public:
    static void RemoveSystemMenu(QWidget* window);
};

} // namespace tessaly
