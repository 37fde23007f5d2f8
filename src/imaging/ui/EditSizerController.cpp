#include "imaging/ui/EditSizerController.h"

#include "imaging/ui/EditSizer.h"
#include "settings/LanguageText.h"
#include "settings/OptionSettings.h"
#include "settings/SettingsFile.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>

namespace tessaly {

EditSizerController::EditSizerController(const ModeContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    for (int slot : {1, 2}) {
        auto* entry = m_context.window.findChild<QAction*>(slot == 1 ? QStringLiteral("Editsize1")
                                                                     : QStringLiteral("Editsize2"));
        if (!entry)
            continue;
        entry->setEnabled(true);
        connect(entry, &QAction::triggered, this, [this, slot] { open(slot); });
    }
}

void EditSizerController::open(int slot)
{
    if (!m_dialog)
        m_dialog = new EditSizer(m_context.document, OptionSettings::topmost(m_context.settings),
                                 &m_context.window, LanguageText(m_context.folder));
    const auto* title = m_context.window.findChild<QLabel*>(slot == 1 ? QStringLiteral("Cover1")
                                                                      : QStringLiteral("cover2"));
    m_dialog->show();
    m_dialog->load(slot, title ? title->text() : QString());
    m_dialog->raise();
    m_dialog->activateWindow();
}

} // namespace tessaly
