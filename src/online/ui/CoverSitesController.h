#pragma once

#include "ui/ModeContext.h"
#include "online/ui/CoverSites.h"

#include <QObject>
#include <QPointer>

namespace tessaly {

// Mode, "Cover Sites": opens the cover-site directory and hides the main window meanwhile.
class CoverSitesController : public QObject {
    Q_OBJECT
public:
    CoverSitesController(const ModeContext& context, QObject* parent);

    // The window of the last opening while it is open.
    CoverSites* window() const { return m_window; }
    void open();

private:
    ModeContext m_context;
    QPointer<CoverSites> m_window;
};

} // namespace tessaly
