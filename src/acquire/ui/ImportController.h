#pragma once

#include "acquire/RemovableDrives.h"
#include "acquire/ui/IMPO.h"
#include "base/ProgramFolder.h"
#include "ui/ModeContext.h"

#include <QObject>

namespace tessaly {

// File, Import, "From Digital Camera": hides and unloads the main window and opens the import
// window, which later hands its pictures to a main window loaded anew by `reopenMainWindow`.
class ImportController : public QObject {
    Q_OBJECT
public:
    ImportController(const ModeContext& context, IMPO::MainWindowFactory reopenMainWindow, QObject* parent);

    // Where removable drives are looked for; the running system's unless a test says otherwise.
    void setDrives(RemovableDrives drives) { m_drives = std::move(drives); }

    // Opens the import window; returns it, already shown.
    IMPO* open();

private:
    ModeContext m_context;
    // The main window and its settings object go while the import window is open: what that
    // window needs it gets by value.
    ProgramFolder m_folder;
    IMPO::MainWindowFactory m_reopenMainWindow;
    RemovableDrives m_drives;
};

} // namespace tessaly
