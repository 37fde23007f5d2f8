/*
 * Opens a fresh cover-site window each time the mode runs. The window is built from the program
 * folder, the list address and the options in the settings.
 */
#include "online/ui/CoverSitesController.h"

#include "ui/ModeForm.h"
#include "online/OnlineServers.h"
#include "settings/LanguageText.h"
#include "settings/OptionSettings.h"

#include <QMainWindow>

namespace tessaly {

CoverSitesController::CoverSitesController(const ModeContext& context, QObject* parent)
    : MenuWindowController(context, context.form.CoverSite, MainWindow::Hidden, parent)
{
}

QWidget* CoverSitesController::showWindow()
{
    auto* window = new CoverSites(m_context.folder, OnlineServers::coverSitesList(m_context.settings),
                                  LanguageText(m_context.folder), OptionSettings::topmost(m_context.settings),
                                  &m_context.window);
    // Shown before load, so the window is on screen while the list downloads.
    window->show();
    window->load();
    return window;
}

} // namespace tessaly
