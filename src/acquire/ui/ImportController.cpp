/*
 * Registers the import entry on the mode form. When that entry is chosen, it hides the main window
 * and builds, loads and shows an import window. The window is built from values copied out of the
 * context, so it needs nothing from the hidden main window.
 */
#include "acquire/ui/ImportController.h"

#include "ui/ModeForm.h"
#include "ui/OfferedEntry.h"
#include "document/CoverDocument.h"
#include "settings/LanguageText.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QMainWindow>

#include <memory>

namespace tessaly {

ImportController::ImportController(const ModeContext& context, IMPO::MainWindowFactory reopenMainWindow,
                                   QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_folder(context.folder)
    , m_reopenMainWindow(std::move(reopenMainWindow))
    , m_drives(RemovableDrives::ofSystem())
{
    offerEntry(context.form.FrDigitcam, this, [this] { open(); });
}

IMPO* ImportController::open()
{
    QMainWindow& mainWindow = m_context.window;
    mainWindow.hide();
    auto settings = std::make_shared<SettingsFile>(m_folder.settingsFile());
    // The language check reads the Lang setting each time it is asked. It does so through a
    // settings file that the lambda's shared pointer keeps alive after this call returns.
    ImportTexts texts([settings] { return !settings->read(SettingsKeys::Lang).isEmpty(); }, LanguageText(m_folder));
    auto* window = new IMPO(std::move(texts), m_drives, m_reopenMainWindow);
    window->load();
    // Before the first cover type the buttons are named as the DVD type the window starts with.
    window->setFamily(m_context.document.family().value_or(CoverFamily::DVD));
    window->show();
    return window;
}

} // namespace tessaly
