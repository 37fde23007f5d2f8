#pragma once

#include "acquire/ScanJob.h"
#include "settings/WindowTexts.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QProgressBar;
class QPushButton;

namespace tessaly {

class SaneScanner;

// The scanner's own dialog: mode, resolution and area, then the scan into the scan file with
// a progress bar and a Cancel that stops the device. Ends with Accepted when the file was
// written, Rejected when cancelled and Failed (after telling the user why) when the scan failed.
class ScanDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int Failed = 2;

    ScanDialog(SaneScanner& scanner, QString path, QWidget* parent, const TextReader& texts = {});
    ~ScanDialog() override;

    QComboBox* ScanMode;
    QComboBox* ScanResolution;
    QDoubleSpinBox* AreaLeft;
    QDoubleSpinBox* AreaTop;
    QDoubleSpinBox* AreaRight;
    QDoubleSpinBox* AreaBottom;
    QProgressBar* ScanProgress;
    QPushButton* ScanButton;
    QPushButton* CancelButton;

    // The picture written to the scan file once the dialog was accepted; null otherwise.
    QImage picture() const;

public slots:
    // While a scan runs, closing the dialog cancels the scan and waits for the device.
    void reject() override;

private:
    QDoubleSpinBox* areaBox(const char* name, double low, double high, double value, const QString& unit);
    void startScan();
    void scanEnded();
    void fail(const RuntimeError& error);

    SaneScanner& m_scanner;
    QString m_path;
    std::unique_ptr<ScanJob> m_job;
};

} // namespace tessaly
