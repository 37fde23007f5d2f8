/*
 * Offers the Find Cover Online entry and, on first use, builds the music services, the slot loader
 * and the CoverSearch, which last as long as the controller. Each opening reuses the window if it
 * still exists or builds a new one beside the main window. Later language choices are passed to
 * it.
 */
#include "online/ui/FindCoverController.h"

#include "document/CoverSlots.h"
#include "lookup/DiscDrive.h"
#include "online/MusicBrainzService.h"
#include "online/OnlineServers.h"
#include "settings/LanguageText.h"
#include "settings/OptionSettings.h"
#include "ui/ModeForm.h"
#include "ui/OfferedEntry.h"
#include "ui/WindowLook.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>

namespace tessaly {

FindCoverController::FindCoverController(const ModeContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    offerEntry(context.form.FindCoverOnline, this, &FindCoverController::open);
    // After the language menu has stored the choice, which it does on the same signal.
    for (QAction* language : context.form.languageEntries)
        connect(language, &QAction::triggered, this, [this] {
            if (m_window)
                m_window->setTexts(LanguageText(m_context.folder));
        }, Qt::QueuedConnection);
}

FindCoverController::~FindCoverController()
{
    // Deleting the window here, before the members are destroyed, keeps it from outliving the
    // search it holds a reference to.
    delete m_window.data();
}

void FindCoverController::open()
{
    if (!m_search) {
        m_service = OnlineServers::musicService(m_context.settings, m_context.folder);
        // A second service of its own for the thumbnails, apart from the one the searches use.
        m_thumbnails = OnlineServers::musicService(m_context.settings, m_context.folder);
        m_loader = std::make_unique<CoverSlots>(m_context.document, m_context.status, m_context.settings);
        m_search = std::make_unique<CoverSearch>(*m_service, *m_thumbnails, m_context.document, *m_loader,
                                                 OptionSettings::spineReadsUp(m_context.settings));
        m_search->setHistory(&m_context.history);
    }
    if (!m_window) {
        m_window = new FindCover(*m_search, OptionSettings::topmost(m_context.settings), &m_context.window);
        m_window->setTexts(LanguageText(m_context.folder));
        connect(m_window, &FindCover::readDiscAsked, this, &FindCoverController::readDisc);
        WindowLook::placeBeside(m_window, &m_context.window);
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    // Focus goes to the search field, also when the window was already open.
    m_window->SearchText->setFocus();
}

void FindCoverController::readDisc()
{
    // The drive is looked up from the settings at each request, and reading its id is left to the
    // search to run.
    m_search->readDisc([device = DiscDrive::device(m_context.settings)] { return DiscDrive::readId(device); });
}

} // namespace tessaly
