#include "online/ui/CoverSitesController.h"

#include "online/OnlineServers.h"
#include "online/ui/CoverSites.h"
#include "settings/LanguageText.h"
#include "settings/OptionSettings.h"
#include "settings/SettingsFile.h"

#include <QAction>
#include <QMainWindow>

namespace tessaly {

CoverSitesController::CoverSitesController(const ModeContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    if (auto* entry = m_context.window.findChild<QAction*>(QStringLiteral("CoverSite"))) {
        entry->setEnabled(true);
        connect(entry, &QAction::triggered, this, &CoverSitesController::open);
    }
}

void CoverSitesController::open()
{
    if (m_window)
        m_window->close();
    m_window = new CoverSites(m_context.folder, OnlineServers::coverSitesList(m_context.settings),
                              LanguageText(m_context.folder),
                              OptionSettings::topmost(m_context.settings), &m_context.window);
    m_window->show();
    m_window->load();
    m_context.window.hide();
}

} // namespace tessaly
