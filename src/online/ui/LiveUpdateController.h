#pragma once

#include "online/ui/LUpdate.h"
#include "online/ui/MenuWindowController.h"

namespace tessaly {

// Info, "Live Update (Check For Updates)": opens the update check and minimises the main window.
class LiveUpdateController : public MenuWindowController {
    Q_OBJECT
public:
    LiveUpdateController(const ModeContext& context, QObject* parent);

    LUpdate* window() const { return static_cast<LUpdate*>(opened()); }

private:
    QWidget* showWindow() override;
};

} // namespace tessaly
