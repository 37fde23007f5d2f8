#pragma once

class QMainWindow;

namespace tessaly {

class CoverDocument;
class ProgramFolder;
class QtPrinter;
class SettingsFile;
class StatusLine;
struct ModeForm;

// What a feature controller of the main window gets: the window's controls, the window itself (to
// own, hide and show the windows a controller opens), the cover it changes, the status line and the
// program's files.
struct ModeContext {
    const ModeForm& form;
    QMainWindow& window;
    CoverDocument& document;
    StatusLine& status;
    SettingsFile& settings;
    const ProgramFolder& folder;
    QtPrinter& printer;
};

} // namespace tessaly
