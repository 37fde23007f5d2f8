#pragma once

#include "ui/ModeContext.h"
#include "online/ui/LUpdate.h"

#include <QObject>
#include <QPointer>

namespace tessaly {

// Info, "Live Update (Check For Updates)": opens the update check and minimises the main window.
class LiveUpdateController : public QObject {
    Q_OBJECT
public:
    LiveUpdateController(const ModeContext& context, QObject* parent);

    LUpdate* window() const { return m_window; }
    void open();

private:
    ModeContext m_context;
    QPointer<LUpdate> m_window;
};

} // namespace tessaly
