#include "app/ui/mode.h"

#include "app/Version.h"
#include "app/ui/CFormBorder.h"
#include "app/ui/CoverTypeSelector.h"
#include "app/ui/DocumentView.h"
#include "app/ui/InfoMenu.h"
#include "app/ui/PictureButton.h"
#include "app/ui/SlotActions.h"
#include "app/ui/WindowLook.h"
#include "print/ui/PrintActions.h"
#include "settings/ui/OptionMenus.h"
#include "settings/ui/LanguageMenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

namespace tessaly {

mode::mode(const ProgramFolder& folder, QtPrinter& printer, QWidget* parent)
    : QMainWindow(parent)
    , m_folder(folder)
    , m_printer(printer)
    , m_settings(folder.settingsFile())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setupForm(this);
    m_statusLine.setText(status->text());
    connect(miniprog, &PictureButton::clicked, this, &QWidget::showMinimized);
    connect(CloseProg, &PictureButton::clicked, this, &mode::confirmExit);
    connect(Exitt, &QAction::triggered, this, &mode::confirmExit);

    new DocumentView(context(), this);
    m_coverTypes = new CoverTypeSelector(context(), this);
    new SlotActions(context(), this);
    m_printActions = new PrintActions(context(), this);
    m_options = new OptionMenus(context(), this);
    new InfoMenu(context(), this);
}

void mode::load()
{
    setWindowTitle(QStringLiteral("Tessaly v") + Version::text());
    CFormBorder::RemoveSystemMenu(this);
    m_folder.makeSubfolder(QStringLiteral("Templates"));
    WindowLook::whiteMenus();
    m_coverTypes->fillCatalogue();
    LoadSettings();
    ApplyCoverType();
    (new LanguageMenu(context(), this))->ApplyLanguage();
    m_options->applyAtStart();
    m_printActions->showDefaultPrinter();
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
    if (QMessageBox::question(this, QStringLiteral("Tessaly"), QStringLiteral("Are Your Sure You Want to Close Tessaly"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes)
        QApplication::quit();
}

void mode::closeEvent(QCloseEvent* event)
{
    // A close from the window manager asks like the close picture; the program's own closes don't.
    if (event->spontaneous()) {
        event->ignore();
        confirmExit();
        return;
    }
    QMainWindow::closeEvent(event);
}

} // namespace tessaly
