#pragma once

#include "base/ProgramFolder.h"
#include "app/ui/mode.h"
#include "print/QtPrinter.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace tessaly::test {

// One test's program folder, printer and loaded main window; the window goes first.
struct ModeSession {
    // `settings`: the Settings.ini the window starts with, none when empty.
    explicit ModeSession(const QByteArray& settings = {})
    {
        ProgramFolder folder(dir.filePath(QStringLiteral("home")));
        folder.ensureExists();
        if (!settings.isEmpty()) {
            QFile file(folder.settingsFile());
            if (!file.open(QIODevice::WriteOnly) || file.write(settings) != settings.size())
                qFatal("cannot write %s", qPrintable(folder.settingsFile()));
        }
        window = std::make_unique<mode>(folder, printer);
        window->load();
    }
    QTemporaryDir dir;
    QtPrinter printer;
    std::unique_ptr<mode> window;
};

} // namespace tessaly::test
