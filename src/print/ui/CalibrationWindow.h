#pragma once

#include "settings/WindowTexts.h"
#include "print/PrinterCalibration.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaly {

struct RuntimeError;

// Calibrates one printer: prints the calibration sheet to it and stores or clears the values the
// user measured on it.
class CalibrationWindow : public QDialog {
    Q_OBJECT
public:
    CalibrationWindow(QString printer, const QString& settingsPath, const TextReader& texts,
                      QWidget* parent = nullptr);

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

private:
    void showStored();
    void tell(const QString& text, bool refused = false);
    // "Not saved: " and the error, in the window's language.
    QString refusal(const char* key, const char* english, const RuntimeError& error) const;

    QString m_printer;
    PrinterCalibration m_calibration;
    TextReader m_texts;
};

} // namespace tessaly
