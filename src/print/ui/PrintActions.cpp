/*
 * Connects the main window's print buttons, export entry, copies box and printer caption to the
 * CoverPrinter that runs jobs on the program's printer. print reads the copy count, builds the
 * document's input and sends one slot or both. exportPdf asks what to export and where, then
 * writes through a printer from QtPrinter::forPdf. This object is handed to the cover printer at
 * construction, and its remaining methods show texts and states in the window. An event filter
 * clears the copies box on a double click and keeps the printer caption's tooltip current.
 */
#include "print/ui/PrintActions.h"

#include "print/CopyCount.h"
#include "print/DocumentPrint.h"
#include "print/PrinterCaption.h"
#include "document/StatusLine.h"
#include "ui/ModeContext.h"
#include "ui/ModeForm.h"
#include "ui/PictureButton.h"
#include "base/RuntimeError.h"
#include "base/StatusText.h"
#include "print/QtPrinter.h"
#include "print/ui/ExportPdfDialog.h"
#include "settings/LanguageText.h"
#include "settings/WindowTexts.h"
#include "ui/RuntimeLabels.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>

namespace tessaly {

PrintActions::PrintActions(const ModeContext& context, QObject* parent)
    : QObject(parent)
    , m_window(context.window)
    , m_form(context.form)
    , m_document(context.document)
    , m_status(context.status)
    , m_printer(context.printer)
    , m_coverPrinter(context.printer, context.settings, *this)
    , m_copies(*context.form.Text1)
    , m_foundPrinter(*context.form.FoundPrinter)
    , m_folder(context.folder)
{
    // Slot 0 stands for both slots.
    connect(m_form.print1, &PictureButton::clicked, this, [this] { print(1); });
    connect(m_form.print2, &PictureButton::clicked, this, [this] { print(2); });
    connect(m_form.PrintBoth, &PictureButton::clicked, this, [this] { print(0); });
    connect(m_form.PrintBothEntry, &QAction::triggered, this, [this] { print(0); });
    connect(m_form.ExportPdf, &QAction::triggered, this, &PrintActions::exportPdf);
    m_copies.installEventFilter(this);
    m_foundPrinter.installEventFilter(this);
}

// Printing blocks the window until the job is handed over; the pointer says so.
void PrintActions::print(int slot)
{
    // Typing keeps the box to three digits; any other text is refused as printing always refused it.
    const std::optional<int> copies = CopyCount::fromText(m_copies.text());
    // A refused count prints nothing and never sets the wait cursor.
    if (!copies) {
        m_status.setText(StatusText::failure(RuntimeError::of(Err::TypeMismatch)));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CoverPrinter::Input input = DocumentPrint::input(m_document, *copies);
    if (slot == 0)
        m_coverPrinter.PrintBothSlots(input);
    else
        m_coverPrinter.PrintSlot(slot, input);
    QApplication::restoreOverrideCursor();
}

void PrintActions::exportPdf()
{
    // An export is one copy whatever the box says.
    CoverPrinter::Input input = DocumentPrint::input(m_document, CopyCount::Unset);
    // Both on one sheet stays the choice wherever the dialog is not shown.
    auto pages = std::optional(ExportChoice::BothOnOneSheet);
    // The paper sleeve is one piece of paper, a one-slot cover has one slot: there is nothing to choose.
    if (!input.paperSleeve && input.slotCount == 2) {
        const bool picture1 = !input.picture1.isNull();
        const bool picture2 = !input.picture2.isNull();
        // The text reader builds a LanguageText from the folder for each key it is asked for.
        pages = ExportPdfDialog::ask(
            {input.caption1, input.caption2, picture1, picture2,
             ExportChoice::preselected(input.layout, picture1, picture2)},
            [&folder = m_folder](const QString& key) { return LanguageText(folder).text(key); }, &m_window);
        if (!pages)
            return;
    }
    QFileDialog dialog(&m_window, WindowTexts::orDefault(LanguageText(m_folder), QStringLiteral("ExportPdf"),
                                                         QStringLiteral("Export PDF"))
                                      .remove(QChar(0x2026)));
    dialog.setObjectName(QStringLiteral("CMD"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // Cancelling, or accepting with no file, ends the export without any message.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    try {
        const auto pdf = QtPrinter::forPdf(file);
        // Slot 0 means both slots on one sheet. PagePerSlot takes its own path below and does not
        // use slot.
        const int slot = *pages == ExportChoice::Slot1 ? 1 : *pages == ExportChoice::Slot2 ? 2 : 0;
        if (*pages == ExportChoice::PagePerSlot)
            m_coverPrinter.exportPdfPerSlot(*pdf, std::move(input));
        else
            m_coverPrinter.exportPdf(*pdf, std::move(input), slot);
        m_status.setText(StatusText::status(QStringLiteral("Export Complete...")));
    } catch (const RuntimeError& e) {
        // Any RuntimeError from opening the file or painting goes to the status line in place of
        // the completion text.
        m_status.setText(StatusText::failure(e));
    }
}

void PrintActions::showDefaultPrinter()
{
    RuntimeLabels::show(m_foundPrinter, PrinterCaption::describe([this] { return m_printer.describeDefault(); }),
                        LanguageText(m_folder));
}

void PrintActions::showStatus(const QString& text)
{
    m_status.setText(text);
}

void PrintActions::showNotice(const QString& text)
{
    m_status.setNotice(text);
}

void PrintActions::copiesAssumed(int copies)
{
    m_copies.setText(QString::number(copies));
}

void PrintActions::jobStarted(PrintJob)
{
    // The job, and at the end its outcome, are ignored: only whether printing is going on is
    // signalled.
    emit printingChanged(true);
}

void PrintActions::jobFinished(PrintJob, bool)
{
    emit printingChanged(false);
}

void PrintActions::setCounterCaption(const QString& text)
{
    QLabel& counter = *m_form.coversprinted;
    RuntimeLabels::show(counter, text, LanguageText(m_folder));
    // A count that starts with this print shows at once, not only from the next start.
    counter.setVisible(m_form.princount->isChecked());
}

bool PrintActions::eventFilter(QObject* watched, QEvent* event)
{
    // The double click is consumed, so the box only clears and the event goes no further.
    if (watched == &m_copies && event->type() == QEvent::MouseButtonDblClick) {
        m_copies.clear();
        return true;
    }
    if (watched == &m_foundPrinter && event->type() == QEvent::MouseMove)
        m_foundPrinter.setToolTip(m_foundPrinter.text());
    // Every other event, the mouse move included, is handled as usual.
    return QObject::eventFilter(watched, event);
}

} // namespace tessaly
