#include "acquire/ui/ImportController.h"

#include "catalogue/CoverCatalogue.h"
#include "document/CoverDocument.h"
#include "settings/LanguageText.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QLabel>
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
    if (auto* entry = context.window.findChild<QAction*>(QStringLiteral("FrDigitcam"))) {
        entry->setEnabled(true);
        connect(entry, &QAction::triggered, this, [this] { open(); });
    }
}

CoverFamily ImportController::coverFamily() const
{
    if (const std::optional<CoverFamily> family = m_context.document.family())
        return *family;
    // A main window that keeps its family only in its hidden label still names the buttons right.
    const auto* label = m_context.window.findChild<QLabel*>(QStringLiteral("DType"));
    return CoverCatalogue::familyNamed(label ? label->text() : QString());
}

IMPO* ImportController::open()
{
    QMainWindow& mainWindow = m_context.window;
    mainWindow.hide();
    auto settings = std::make_shared<SettingsFile>(m_folder.settingsFile());
    ImportTexts texts([settings] { return !settings->read(SettingsKeys::Lang).isEmpty(); }, LanguageText(m_folder));
    auto* window = new IMPO(std::move(texts), m_drives, m_reopenMainWindow);
    window->load();
    window->setFamily(coverFamily());
    window->show();
    return window;
}

} // namespace tessaly
