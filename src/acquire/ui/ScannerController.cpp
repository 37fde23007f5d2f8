#include "acquire/ui/ScannerController.h"

#include "ui/ModeForm.h"
#include "ui/OfferedEntry.h"
#include "settings/LanguageText.h"

#include <QAction>
#include <QMainWindow>

namespace tessaly {

ScannerController::ScannerController(const ModeContext& context, Scanner::MainWindowOpener openMainWindow,
                                     QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_openMainWindow(std::move(openMainWindow))
{
    offerEntry(context.form.FrScanner, this, &ScannerController::open);
}

Scanner* ScannerController::open()
{
    // An existing folder is no error.
    m_context.folder.makeSubfolder(QStringLiteral("Temp"));
    QMainWindow& window = m_context.window;
    window.hide();
    // The main window stays, hidden, with its cover; the scanner window shows it again when it ends.
    const LanguageText language(m_context.folder);
    auto* scanner = new Scanner(m_context.folder, m_openMainWindow,
                                language.hasLanguage() ? TextReader(language) : TextReader());
    scanner->show();
    return scanner;
}

} // namespace tessaly
