#pragma once

#include "app/ui/ModeContext.h"
#include "online/WindowTexts.h"

#include <QObject>

namespace tessaly {

class CalibrationWindow;

// Settings, "Printer Calibration…": calibrates the default printer. It also makes the program's
// printer apply what is stored, so every job to a calibrated printer is corrected.
class CalibrationController : public QObject {
    Q_OBJECT
public:
    CalibrationController(const ModeContext& context, QObject* parent = nullptr);

    // The window for the default printer; nullptr after saying that the system has no printer.
    CalibrationWindow* open();

private:
    ModeContext m_context;
    TextReader m_text;
};

} // namespace tessaly
