#include "print/ui/PrintPreviewController.h"

#include "ui/ModeForm.h"
#include "ui/OfferedEntry.h"
#include "document/CoverDocument.h"
#include "print/DocumentPrint.h"
#include "ui/PictureButton.h"
#include "catalogue/CoverCatalogue.h"
#include "print/CoverPrinter.h"
#include "print/QtPrinter.h"
#include "print/ui/PrintPreview.h"
#include "settings/LanguageText.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace tessaly {

namespace {

// A preview shows nothing on the main window.
struct NoWindow : PrintObserver {
    void showStatus(const QString&) override {}
};

} // namespace

PrintPreviewController::PrintPreviewController(const ModeContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    const ModeForm& form = context.form;
    QAction* entry = form.PrintPreview;
    offerEntry(entry, this, &PrintPreviewController::open);
    m_printBoth = form.PrintBoth;
    m_button = form.PrintPreviewButton;
    connect(form.PrintPreviewButton, &PictureButton::clicked, this, &PrintPreviewController::open);
    // The button is named like the entry, in the entry's language.
    const auto name = [button = m_button, entry] { button->setToolTip(PrintPreview::titleOf(entry->text())); };
    name();
    connect(entry, &QAction::changed, m_button, name);
    m_printBoth->installEventFilter(this);
    placeButton();
    // An open preview follows the cover it shows.
    const auto refresh = [this] {
        if (m_window && m_window->isVisible())
            m_window->refresh();
    };
    const CoverDocument* document = &context.document;
    connect(document, &CoverDocument::pictureChanged, this, refresh);
    connect(document, &CoverDocument::textsChanged, this, refresh);
    connect(document, &CoverDocument::captionsChanged, this, refresh);
    connect(document, &CoverDocument::coverTypeChanged, this, refresh);
    connect(document, &CoverDocument::layoutChanged, this, refresh);
}

bool PrintPreviewController::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize)
        && watched == m_printBoth)
        placeButton();
    return QObject::eventFilter(watched, event);
}

void PrintPreviewController::placeButton()
{
    m_button->setGeometry(CoverCatalogue::printPreviewRect(m_printBoth->geometry(), m_button->size()));
    m_button->raise();
}

PrintPreviewController::~PrintPreviewController()
{
    delete m_window.data();
}

void PrintPreviewController::open()
{
    // A closed preview is on its way out: a new one takes its place.
    if (m_window && m_window->isVisible()) {
        m_window->refresh();
        m_window->raise();
        m_window->activateWindow();
        return;
    }
    // The printer jobs go to (the default one, or the one picked in the printer dialog) with its
    // paper and printable area, but an object of the preview's own: the preview's settings never
    // reach a job. Without any printer the sheet is shown as an export holds it.
    const bool noPrinter = QPrinterInfo::availablePrinters().isEmpty();
    auto printer = noPrinter ? QtPrinter::pdfSheet() : std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter& jobs = m_context.printer.qprinter();
    if (!noPrinter && jobs.outputFormat() == QPrinter::NativeFormat && !jobs.printerName().isEmpty()) {
        printer->setPrinterName(jobs.printerName());
        printer->setPageLayout(jobs.pageLayout());
    }
    auto paint = [document = &m_context.document, settings = &m_context.settings](QPrinter& target) {
        QtPrinter page(target);
        NoWindow none;
        CoverPrinter(page, *settings, none).preview(page, DocumentPrint::input(*document, CopyCount::Unset));
    };
    m_window = new PrintPreview(std::move(printer), paint, LanguageText(m_context.folder), &m_context.window);
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_window, &PrintPreview::printRequested, this, &PrintPreviewController::print);
    if (noPrinter)
        m_window->showWithoutPrinter();
    m_window->show();
}

// PrintBoth's own path, so the copies, counting, status and button behave as for the button; the
// preview closes so the main window shows how the job went.
void PrintPreviewController::print()
{
    if (m_window)
        m_window->close();
    m_context.form.PrintBothEntry->trigger();
}

} // namespace tessaly
