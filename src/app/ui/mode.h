#pragma once

#include "document/CoverDocument.h"
#include "document/CoverHistory.h"
#include "document/CoverSlots.h"
#include "base/ProgramFolder.h"
#include "document/StatusLine.h"
#include "ui/ModeContext.h"
#include "ui/ModeForm.h"
#include "settings/SettingsFile.h"

#include <QMainWindow>

namespace tessaly {

class CoverFileController;
class CoverTypeSelector;
class OptionMenus;
class PrintActions;
class QtPrinter;

// The main window: its form, the cover document and the status line, and the feature controllers
// that work on them. Each feature adds one controller in the constructor.
class mode : public QMainWindow, private ModeForm {
    Q_OBJECT
public:
    mode(const ProgramFolder& folder, QtPrinter& printer, QWidget* parent = nullptr);
    ~mode() override;

    // The load procedure, in its designed order.
    void load();
    // Shown again after an import window that stood in for it; the import lands in its slots.
    CoverSlots* showAgain();

    void ApplyCoverType();
    void LoadSettings();

    const CoverLayout& layout() const { return m_document.layout(); }
    CoverDocument& document() { return m_document; }
    StatusLine& statusLine() { return m_statusLine; }
    // File > Open Cover… and the rest; a cover file named on the command line opens through it.
    CoverFileController& coverFiles() { return *m_coverFiles; }
    // What a feature controller works with.
    ModeContext context() { return {*this, *this, m_document, m_history, m_statusLine, m_settings, m_folder, m_printer}; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void confirmExit();

    ProgramFolder m_folder;
    QtPrinter& m_printer;
    SettingsFile m_settings;
    CoverDocument m_document;
    CoverHistory m_history{m_document};
    StatusLine m_statusLine;
    CoverSlots m_slots{m_document, m_statusLine, m_settings};
    CoverTypeSelector* m_coverTypes;
    OptionMenus* m_options;
    PrintActions* m_printActions;
    CoverFileController* m_coverFiles;
};

} // namespace tessaly
