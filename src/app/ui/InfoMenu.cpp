/*
 * Connects the form's Website and About actions once, when the window is built.
 */
#include "app/ui/InfoMenu.h"

#include "base/MHyperJump.h"
#include "app/ui/AboutX.h"
#include "ui/ModeForm.h"
#include "ui/ModeContext.h"
#include "settings/LanguageText.h"
#include "settings/OptionSettings.h"
#include "settings/SettingsFile.h"

#include <QAction>
#include <QMainWindow>
#include <QMessageBox>

namespace tessaly {

InfoMenu::InfoMenu(const ModeContext& context, QObject* parent)
    : QObject(parent)
{
    // The lambdas capture plain pointers taken from the context, not the context itself, because
    // the main window passes a temporary context to this constructor.
    QMainWindow* window = &context.window;
    SettingsFile* settings = &context.settings;
    const ProgramFolder* folder = &context.folder;
    connect(context.form.Website, &QAction::triggered, this, [window] {
        // The second argument shows the website failure text in a message box over the main
        // window.
        MHyperJump::visitWebsite(window, [window] {
            QMessageBox::information(window, QStringLiteral("Tessaly"), MHyperJump::websiteFailureText());
        });
    });
    connect(context.form.About, &QAction::triggered, this, [window, settings, folder] {
        // The main window hides while a new About window shows, built with the topmost option and
        // the language texts.
        window->hide();
        (new AboutX(OptionSettings::topmost(*settings), window, LanguageText(*folder)))->show();
    });
}

} // namespace tessaly
