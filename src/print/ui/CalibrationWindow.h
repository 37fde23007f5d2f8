#pragma once

#include "settings/WindowTexts.h"
#include "print/PrinterCalibration.h"

#include <QDialog>

#include <memory>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;

namespace tessaly {

class NoPrinterNote;
struct RuntimeError;

// Calibrates one printer: prints the calibration sheet to it and stores or clears the values the
// user measured on it.
class CalibrationWindow : public QDialog {
    Q_OBJECT
public:
    // An empty printer name stands for a system without any printer: the window then shows the
    // sheet as a PDF export holds it, says why, and calibrates nothing.
    CalibrationWindow(QString printer, const QString& settingsPath, const TextReader& texts,
                      QWidget* parent = nullptr);
    ~CalibrationWindow() override;

    // The buttons' commands.
    void printSheet();
    void save();
    void reset();

    QLabel* PrinterName;
    QLabel* Instructions;
    QPushButton* PrintSheet;
    QLineEdit* OffsetAcross;
    QLineEdit* OffsetDown;
    QLineEdit* LineAcross;
    QLineEdit* LineDown;
    QPushButton* Save;
    QPushButton* Reset;
    QPushButton* Close;
    // What the last command did, or why it was refused.
    QLabel* Result;
    // Only without a printer.
    NoPrinterNote* NoPrinter = nullptr;
    QPrintPreviewWidget* SheetPreview = nullptr;

    // The paper SheetPreview shows the sheet on; null with a printer.
    const QPrinter* sheetPrinter() const { return m_sheet.get(); }

private:
    void showSheet(QBoxLayout& controls, QBoxLayout& beside);
    void showStored();
    void tell(const QString& text, bool refused = false);
    // "Not saved: " and the error, in the window's language.
    QString refusal(const char* key, const char* english, const RuntimeError& error) const;

    QString m_printer;
    PrinterCalibration m_calibration;
    TextReader m_texts;
    std::unique_ptr<QPrinter> m_sheet;
};

} // namespace tessaly
