/*
 * Offers an "Edit Size" entry on each of the two slot popups, and opens one shared EditSizer
 * dialog for the slot chosen.
 */
#include "imaging/ui/EditSizerController.h"

#include "document/CoverDocument.h"
#include "ui/ModeForm.h"
#include "ui/OfferedEntry.h"

#include "imaging/ui/EditSizer.h"
#include "settings/LanguageText.h"
#include "settings/OptionSettings.h"
#include "settings/SettingsFile.h"

#include <QAction>
#include <QMainWindow>

namespace tessaly {

EditSizerController::EditSizerController(const ModeContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    for (int slot : {1, 2})
        offerEntry(context.form.slot(slot).editSize, this, [this, slot] { open(slot); });
}

void EditSizerController::open(int slot)
{
    // The dialog is built on first use and kept in the QPointer, which reads null once the dialog
    // is destroyed, so a new one is then made.
    if (!m_dialog)
        m_dialog = new EditSizer(m_context.document, OptionSettings::topmost(m_context.settings),
                                 &m_context.window, LanguageText(m_context.folder));
    m_dialog->show();
    // Loading after show() refills a dialog that is already open with the newly chosen slot and
    // its caption.
    m_dialog->load(slot, m_context.document.caption(slot));
    m_dialog->raise();
    m_dialog->activateWindow();
}

} // namespace tessaly
