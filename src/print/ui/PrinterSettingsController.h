#pragma once

#include <QObject>

class QMainWindow;

namespace tessaly {

class ProgramFolder;
class QtPrinter;
struct ModeContext;

// Settings > Printer Settings: the system's printer dialog for the printer the jobs go to, or,
// without any printer, where to add one.
class PrinterSettingsController : public QObject {
    Q_OBJECT
public:
    PrinterSettingsController(const ModeContext& context, QObject* parent);

    void open();

private:
    QMainWindow& m_window;
    const ProgramFolder& m_folder;
    QtPrinter& m_printer;
};

} // namespace tessaly
