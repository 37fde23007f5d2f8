/*
 * Ties the Liveupdate menu entry to the live update window through MenuWindowController,
 * minimising the main window. Each opening builds a new LUpdate from the current settings, with
 * the built-in signing key and the current language's texts.
 */
#include "online/ui/LiveUpdateController.h"

#include "ui/ModeForm.h"
#include "online/InstallerSignature.h"
#include "online/OnlineServers.h"
#include "settings/LanguageText.h"
#include "settings/OptionSettings.h"

#include <QMainWindow>

namespace tessaly {

LiveUpdateController::LiveUpdateController(const ModeContext& context, QObject* parent)
    : MenuWindowController(context, context.form.Liveupdate, MainWindow::Minimised, parent)
{
}

QWidget* LiveUpdateController::showWindow()
{
    auto* window = new LUpdate(m_context.folder, OnlineServers::updateDescription(m_context.settings),
                               InstallerSignature(InstallerSignature::builtInKey()),
                               OptionSettings::topmost(m_context.settings), &m_context.window,
                               LanguageText(m_context.folder));
    // Shown before load so the window is visible while it connects.
    window->show();
    window->load();
    return window;
}

} // namespace tessaly
