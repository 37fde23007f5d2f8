#pragma once

#include "app/ProgramFolder.h"
#include "app/CoverDocument.h"
#include "app/CoverSlots.h"
#include "app/StatusLine.h"
#include "app/ui/ModeContext.h"
#include "app/ui/ModeForm.h"
#include "app/ui/SlotPanel.h"
#include "catalogue/CoverLayout.h"
#include "print/CoverPrinter.h"
#include "settings/SettingsFile.h"

#include <QMainWindow>

namespace tessaly {

class QtPrinter;

// The main window: cover catalogue, the two cover slots, printing and the option menus.
class mode : public QMainWindow, public ModeForm {
    Q_OBJECT
public:
    mode(const ProgramFolder& folder, QtPrinter& printer, QWidget* parent = nullptr);

    // The load procedure, in its designed order.
    void load();

    void ApplyCoverType();
    void LoadSettings();

    const CoverLayout& layout() const { return m_layout; }
    CoverDocument& document() { return m_document; }
    // What a feature controller works with.
    ModeContext context() { return {*this, m_document, m_statusLine, m_settings, m_folder, m_printer}; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectHandlers();
    void connectSlots();
    void connectPrinting();
    CoverPrinter::Input printInput() const;
    void exportPdf();
    void applyTopmostSetting();
    void applyQualityCaption();
    void applyCounter();
    void showDefaultPrinter();
    void chooseQuality(QAction* entry);
    void toggleOption(QAction* entry);
    void quickSelect();
    void confirmExit();
    void openPrinterSettings();
    QAction* entry(const char* name) const;

    ProgramFolder m_folder;
    QtPrinter& m_printer;
    SettingsFile m_settings;
    CoverDocument m_document;
    StatusLine m_statusLine;
    CoverLayout m_layout;
    SlotPanel m_slotPanel;
    CoverSlots m_slots;
    CoverPrinter m_coverPrinter;
};

} // namespace tessaly
