#pragma once

#include "document/CoverDocument.h"
#include "base/ProgramFolder.h"
#include "document/StatusLine.h"
#include "ui/ModeContext.h"
#include "print/QtPrinter.h"
#include "settings/SettingsFile.h"

#include <QAction>
#include <QMainWindow>

namespace tessaly::test {

// What a feature controller works with, without the whole main window: a bare main window that holds
// only the menu entries a test adds, and a cover, status line and settings of the program folder.
struct ControllerHost {
    explicit ControllerHost(const QString& folderPath)
        : settings(ProgramFolder(folderPath).settingsFile())
        , folder(folderPath)
    {
    }
    // A menu entry as the main window builds it: named, disabled until a controller takes it.
    QAction* addEntry(const char* name, const QString& text)
    {
        auto* entry = new QAction(text, &window);
        entry->setObjectName(QLatin1String(name));
        entry->setEnabled(false);
        return entry;
    }
    ModeContext context() { return {window, document, status, settings, folder, printer}; }

    QMainWindow window;
    CoverDocument document;
    StatusLine status;
    SettingsFile settings;
    ProgramFolder folder;
    QtPrinter printer;
};

} // namespace tessaly::test
