#pragma once

#include "app/ProgramFolder.h"
#include "app/ui/mode.h"
#include "print/QtPrinter.h"

#include <QTemporaryDir>

#include <memory>

namespace tessaly::test {

// One test's program folder, printer and loaded main window; the window goes first.
struct ModeSession {
    ModeSession()
    {
        ProgramFolder folder(dir.filePath(QStringLiteral("home")));
        folder.ensureExists();
        window = std::make_unique<mode>(folder, printer);
        window->load();
    }
    QTemporaryDir dir;
    QtPrinter printer;
    std::unique_ptr<mode> window;
};

} // namespace tessaly::test
