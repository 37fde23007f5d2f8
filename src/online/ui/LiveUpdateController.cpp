#include "online/ui/LiveUpdateController.h"

#include "online/InstallerSignature.h"
#include "online/OnlineServers.h"
#include "online/ui/LUpdate.h"
#include "settings/LanguageText.h"
#include "settings/OptionSettings.h"
#include "settings/SettingsFile.h"

#include <QAction>
#include <QMainWindow>

namespace tessaly {

LiveUpdateController::LiveUpdateController(const ModeContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    if (auto* entry = m_context.window.findChild<QAction*>(QStringLiteral("Liveupdate"))) {
        entry->setEnabled(true);
        connect(entry, &QAction::triggered, this, &LiveUpdateController::open);
    }
}

void LiveUpdateController::open()
{
    if (m_window)
        m_window->close();
    m_window = new LUpdate(m_context.folder, OnlineServers::updateDescription(m_context.settings),
                           InstallerSignature(InstallerSignature::builtInKey()),
                           OptionSettings::topmost(m_context.settings), &m_context.window,
                           LanguageText(m_context.folder));
    m_window->show();
    m_window->load();
    m_context.window.showMinimized();
}

} // namespace tessaly
