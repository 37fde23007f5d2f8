#pragma once

#include "ui/ModeContext.h"
#include "settings/WindowTexts.h"

#include <QObject>
#include <QPointer>

namespace tessaly {

class CalibrationWindow;

// Settings, "Printer Calibration…": calibrates the default printer. It also makes the program's
// printer apply what is stored, so every job to a calibrated printer is corrected.
class CalibrationController : public QObject {
    Q_OBJECT
public:
    CalibrationController(const ModeContext& context, QObject* parent = nullptr);

    // The window for the default printer, the one already open if there is one. Without any
    // printer, the window that shows the sheet as a PDF export holds it; nullptr after saying that
    // there are printers but none is the default.
    CalibrationWindow* open();

private:
    ModeContext m_context;
    TextReader m_text;
    QPointer<CalibrationWindow> m_open;
};

} // namespace tessaly
