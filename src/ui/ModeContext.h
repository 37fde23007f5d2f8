#pragma once

class QMainWindow;

namespace tessaly {

class CoverDocument;
class CoverHistory;
class ProgramFolder;
class QtPrinter;
class SettingsFile;
class StatusLine;
struct ModeForm;

// What a feature controller of the main window gets: the window's controls, the window itself (to
// own, hide and show the windows a controller opens), the cover it changes with its undo history,
// the status line and the program's files.
struct ModeContext {
    const ModeForm& form;
    QMainWindow& window;
    CoverDocument& document;
    CoverHistory& history;
    StatusLine& status;
    SettingsFile& settings;
    const ProgramFolder& folder;
    QtPrinter& printer;
};

} // namespace tessaly
