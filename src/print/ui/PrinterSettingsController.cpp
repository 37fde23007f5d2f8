#include "print/ui/PrinterSettingsController.h"

#include "ui/ModeForm.h"
#include "base/RuntimeError.h"
#include "print/QtPrinter.h"
#include "settings/LanguageText.h"
#include "settings/WindowTexts.h"
#include "ui/ModeForm.h"
#include "ui/ModeContext.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QMainWindow>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>

namespace tessaly {

PrinterSettingsController::PrinterSettingsController(const ModeContext& context, QObject* parent)
    : QObject(parent)
    , m_window(context.window)
    , m_folder(context.folder)
    , m_printer(context.printer)
{
    connect(context.form.PrintSet, &QAction::triggered, this, &PrinterSettingsController::open);
}

void PrinterSettingsController::open()
{
    const LanguageText texts(m_folder);
    const QString title =
        WindowTexts::orDefault(texts, QStringLiteral("PrinterSettings"), QStringLiteral("Printer Settings"));
    try {
        QPrintDialog dialog(&m_printer.printerForSetup(), &m_window);
        dialog.setObjectName(QStringLiteral("CMD"));
        dialog.setWindowTitle(title);
        // A set-up, not a job: the printer and the driver's options (paper source, quality, colour)
        // are chosen here, the page and the number of copies come from the main window.
        dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
        if (auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"))) {
            if (auto* group = qobject_cast<QGroupBox*>(copies->parentWidget()))
                group->hide();
            else
                copies->hide();
        }
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
                ok->setText(QStringLiteral("OK"));
        }
        dialog.exec();
    } catch (const RuntimeError&) {
        // The system has no printer: the dialog would offer only a file. Say where printers are added.
        QMessageBox box(QMessageBox::Information, title,
                        WindowTexts::orDefault(texts, QStringLiteral("NoPrinterHowTo"),
                                               QStringLiteral("No printer is installed. To add one, open the system's "
                                                              "printer settings (for example Settings > Printers) or the "
                                                              "page http://localhost:631 in a web browser.")),
                        QMessageBox::Ok, &m_window);
        box.setObjectName(QStringLiteral("NoPrinterHowTo"));
        // The address can be copied into a browser.
        box.setTextInteractionFlags(Qt::TextSelectableByMouse);
        box.exec();
    }
}

} // namespace tessaly
