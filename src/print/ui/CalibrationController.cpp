/*
 * Wires the settings entry for printer calibration to a single calibration window, and makes the
 * program's printer apply stored calibration from the start. The constructor hands the settings
 * path to the shared printer before any window exists, so corrections hold whether or not the
 * window is ever opened. open() reuses the window held by a guarded pointer, which clears itself
 * when the window deletes itself on close.
 */
#include "print/ui/CalibrationController.h"

#include "ui/ModeForm.h"
#include "ui/OfferedEntry.h"

#include "base/RuntimeError.h"
#include "print/QtPrinter.h"
#include "print/ui/CalibrationWindow.h"
#include "settings/LanguageText.h"
#include "settings/RuntimeTexts.h"
#include "settings/SettingsFile.h"

#include <QAction>
#include <QMainWindow>
#include <QMessageBox>
#include <QPrinterInfo>

namespace tessaly {

CalibrationController::CalibrationController(const ModeContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_text([&folder = context.folder](const QString& key) { return LanguageText(folder).text(key); })
{
    // Done here in the constructor, so jobs are corrected from the first print on, not only after
    // the window has been opened.
    m_context.printer.calibrateFrom(m_context.settings.path());
    offerEntry(context.form.Calibration, this, &CalibrationController::open);
}

CalibrationWindow* CalibrationController::open()
{
    // m_open is a QPointer: once the window closes and deletes itself it reads null, and a new
    // window is built.
    if (m_open) {
        m_open->raise();
        m_open->activateWindow();
        return m_open;
    }
    // Without any printer the window shows the sheet, and the printer's name stays empty.
    QString printer;
    try {
        printer = m_context.printer.describeDefault().deviceName;
    } catch (const RuntimeError& e) {
        // A failure while printers are installed means none of them is the default. The user is
        // told and no window opens. With no printer at all the exception is dropped and the window
        // opens with an empty name.
        if (!QPrinterInfo::availablePrinters().isEmpty()) {
            QMessageBox::information(&m_context.window,
                                     WindowTexts::orDefault(m_text, QStringLiteral("CalTitle"), QStringLiteral("Printer Calibration")),
                                     RuntimeTexts::translated(e, m_text).description + QLatin1Char('\n') +
                                         WindowTexts::orDefault(m_text, QStringLiteral("CalNoPrinter"),
                                                                QStringLiteral("Install a printer, then calibrate it here.")));
            return nullptr;
        }
    }
    auto* window = new CalibrationWindow(printer, m_context.settings.path(), m_text, &m_context.window);
    // Deletion on close is what clears m_open for the next call.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    m_open = window;
    return window;
}

} // namespace tessaly
