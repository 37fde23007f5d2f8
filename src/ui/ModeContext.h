#pragma once

class QMainWindow;

namespace tessaly {

class CoverDocument;
class ProgramFolder;
class QtPrinter;
class SettingsFile;
class StatusLine;

// What a feature controller of the main window gets: the window (menu entries and controls are
// found by objectName), the cover it changes, the status line and the program's files.
struct ModeContext {
    QMainWindow& window;
    CoverDocument& document;
    StatusLine& status;
    SettingsFile& settings;
    const ProgramFolder& folder;
    QtPrinter& printer;
};

} // namespace tessaly
