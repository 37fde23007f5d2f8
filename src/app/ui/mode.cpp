/*
 * Builds the main window: the form first, then one controller per feature, each given a context of
 * document, history, status line, settings, folder and printer. Signals tie a few controllers
 * together, above all an opened cover file, which reselects the cover type, resets undo and shows
 * the template, in that order. load runs the start-up steps after construction. The destructor
 * deletes the controllers before the members they use are destroyed.
 */
#include "app/ui/mode.h"

#include "acquire/ui/ImportController.h"
#include "acquire/ui/ScannerController.h"
#include "app/ui/ActionNotice.h"
#include "base/Version.h"
#include "coverfile/ui/CoverFileController.h"
#include "base/StatusText.h"
#include "ui/CFormBorder.h"
#include "app/ui/CoverTypeSelector.h"
#include "app/ui/DocumentView.h"
#include "app/ui/HistoryActions.h"
#include "lookup/ui/TrackImportController.h"
#include "app/ui/InfoMenu.h"
#include "ui/PictureButton.h"
#include "app/ui/SlotActions.h"
#include "ui/WindowLook.h"
#include "app/ui/WindowShortcuts.h"
#include "imaging/ui/AdjustController.h"
#include "imaging/ui/GradientBars.h"
#include "preview/ui/PreviewController.h"
#include "online/ui/CoverSitesController.h"
#include "online/ui/FindCoverController.h"
#include "online/ui/LiveUpdateController.h"
#include "print/ui/CalibrationController.h"
#include "print/ui/PrintActions.h"
#include "print/ui/PrintPreviewController.h"
#include "print/ui/PrinterSettingsController.h"
#include "settings/ui/OptionMenus.h"
#include "settings/ui/LanguageMenu.h"
#include "imaging/ui/EditSizerController.h"
#include "settings/LanguageText.h"
#include "settings/WindowTexts.h"
#include "templates/ui/TemplateController.h"
#include "text/ui/TextController.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>

namespace tessaly {

mode::mode(const ProgramFolder& folder, QtPrinter& printer, QWidget* parent)
    : QMainWindow(parent)
    , m_folder(folder)
    , m_printer(printer)
    , m_settings(folder.settingsFile())
{
    // Closing deletes the window, which runs the destructor below.
    setAttribute(Qt::WA_DeleteOnClose);
    setupForm(this);
    // The status line starts with the text the form placed in the status label.
    m_statusLine.setText(status->text());
    connect(miniprog, &PictureButton::clicked, this, &QWidget::showMinimized);
    connect(CloseProg, &PictureButton::clicked, this, &mode::confirmExit);
    connect(Exitt, &QAction::triggered, this, &mode::confirmExit);

    // Kept so that PrintActions' printingChanged can be connected to its setPrinting below.
    auto* view = new DocumentView(context(), this);
    new ActionNotice(context(), this);
    m_coverTypes = new CoverTypeSelector(context(), this);
    new SlotActions(context(), this);
    m_printActions = new PrintActions(context(), this);
    connect(m_printActions, &PrintActions::printingChanged, view, &DocumentView::setPrinting);
    new PrintPreviewController(context(), this);
    m_options = new OptionMenus(context(), this);
    new PrinterSettingsController(context(), this);
    new InfoMenu(context(), this);
    new HistoryActions(context(), this);
    // The import windows get the slots back through showAgain; the QPointer makes the callback
    // return nullptr once this window is gone.
    new ScannerController(context(), [self = QPointer(this)] { return self ? self->showAgain() : nullptr; }, this);
    new AdjustController(context(), this);
    new ImportController(context(), [self = QPointer(this)] { return self ? self->showAgain() : nullptr; }, this);
    new PreviewController(context(), this);
    auto* templates = new TemplateController(context(), this, LanguageText(m_folder));
    new EditSizerController(context(), this);
    new CoverSitesController(context(), this);
    new FindCoverController(context(), this);
    new LiveUpdateController(context(), this);
    new CalibrationController(context(), this);
    m_coverFiles = new CoverFileController(context(), this);
    // A cover file replaces the whole cover: the window follows, cover type first, template over it.
    connect(m_coverFiles, &CoverFileController::coverOpened, m_coverTypes, &CoverTypeSelector::showDocument);
    // A cover opened is where undo starts: its steps would take back the opening piece by piece.
    connect(m_coverFiles, &CoverFileController::coverOpened, &m_history, &CoverHistory::reset);
    // Qt calls slots in the order they were connected, so the template is shown after the cover
    // type and after the undo reset.
    connect(m_coverFiles, &CoverFileController::coverOpened, templates, &TemplateController::showTemplate);
    new TextController(context(), this);
    new TrackImportController(context(), this);
    // Made last so it sees every text field the controllers above have added to the window.
    new WindowShortcuts(*this);
}

// The controllers work on the document, status line and settings held here, and closing the window
// still sends them events; they go first, while what they use is alive.
mode::~mode()
{
    // One may take another with it, so each is looked at only when its turn comes.
    QList<QPointer<QObject>> controllers;
    for (QObject* child : children()) {
        // Widgets and layouts are left to QObject's own deletion of children; every other child
        // counts as a controller.
        if (!child->isWidgetType() && !qobject_cast<QLayout*>(child))
            controllers.append(child);
    }
    // A controller already deleted along with another has a null QPointer, and deleting null does
    // nothing.
    for (const QPointer<QObject>& controller : controllers)
        delete controller.data();
}

CoverSlots* mode::showAgain()
{
    show();
    return &m_slots;
}

void mode::load()
{
    setWindowTitle(QStringLiteral("Tessaly v") + Version::text());
    CFormBorder::RemoveSystemMenu(this);
    m_folder.makeSubfolder(QStringLiteral("Templates"));
    GradientBars::paint(stat, bars);
    WindowLook::whiteMenus();
    m_coverTypes->fillCatalogue();
    LoadSettings();
    // After the cover type is applied, a language menu is made and applies the language at once.
    ApplyCoverType();
    (new LanguageMenu(context(), this))->ApplyLanguage();
    m_options->applyAtStart();
    m_printActions->showDefaultPrinter();
    // When takeUnsavedNotice reports a notice, the reason is shown on the status line through
    // StatusText.
    if (m_settings.takeUnsavedNotice())
        m_statusLine.setNotice(StatusText::status(m_settings.unsavedReason()));
    WindowLook::centreFrameOnScreen(this);
}

void mode::ApplyCoverType()
{
    m_coverTypes->ApplyCoverType();
}

void mode::LoadSettings()
{
    m_coverTypes->reselectLast();
    m_options->loadChecks();
}

void mode::confirmExit()
{
    const QString question = WindowTexts::orDefault(LanguageText(m_folder), QStringLiteral("ConfirmExit"),
                                                    QStringLiteral("Are Your Sure You Want to Close Tessaly"));
    // No is the default button, and only Yes quits the whole application.
    if (QMessageBox::question(this, QStringLiteral("Tessaly"), question,
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes)
        QApplication::quit();
}

void mode::closeEvent(QCloseEvent* event)
{
    // A close from the window manager asks like the close picture; the program's own closes don't.
    if (event->spontaneous()) {
        // Ignoring the event keeps the window open whatever the answer; a Yes quits through
        // QApplication instead.
        event->ignore();
        confirmExit();
        return;
    }
    QMainWindow::closeEvent(event);
}

} // namespace tessaly
