#pragma once

#include "acquire/ui/Scanner.h"
#include "ui/ModeContext.h"

#include <QObject>

namespace tessaly {

// File, Import, "From Scanner": the main window makes room for the scanner window, which
// later opens a main window anew through `openMainWindow` and hands its picture to it.
class ScannerController : public QObject {
    Q_OBJECT
public:
    ScannerController(const ModeContext& context, Scanner::MainWindowOpener openMainWindow, QObject* parent);

    // Opens the scanner window and closes the main window.
    Scanner* open();

private:
    ModeContext m_context;
    Scanner::MainWindowOpener m_openMainWindow;
};

} // namespace tessaly
