#pragma once

#include "online/ui/CoverSites.h"
#include "online/ui/MenuWindowController.h"

namespace tessaly {

// Mode, "Cover Sites": opens the cover-site directory and hides the main window meanwhile.
class CoverSitesController : public MenuWindowController {
    Q_OBJECT
public:
    CoverSitesController(const ModeContext& context, QObject* parent);

    CoverSites* window() const { return static_cast<CoverSites*>(opened()); }

private:
    QWidget* showWindow() override;
};

} // namespace tessaly
