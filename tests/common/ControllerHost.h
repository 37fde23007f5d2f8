#pragma once

#include "document/CoverDocument.h"
#include "document/CoverHistory.h"
#include "base/ProgramFolder.h"
#include "document/StatusLine.h"
#include "ui/ModeContext.h"
#include "ui/ModeForm.h"
#include "print/QtPrinter.h"
#include "settings/SettingsFile.h"

#include <QAction>
#include <QMainWindow>

namespace tessaly::test {

// What a feature controller works with, without the whole main window: the main window's controls
// on a bare window with none of their behaviour, and a cover, status line and settings of the
// program folder.
struct ControllerHost {
    explicit ControllerHost(const QString& folderPath)
        : settings(ProgramFolder(folderPath).settingsFile())
        , folder(folderPath)
    {
        form.setupForm(&window);
    }
    ModeContext context() { return {form, window, document, history, status, settings, folder, printer}; }

    QMainWindow window;
    ModeForm form;
    CoverDocument document;
    CoverHistory history{document};
    StatusLine status;
    SettingsFile settings;
    ProgramFolder folder;
    QtPrinter printer;
};

} // namespace tessaly::test
