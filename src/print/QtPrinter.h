#pragma once

#include "print/PagePainter.h"
#include "print/PrinterCalibration.h"
#include "print/PrinterInterface.h"

#include <memory>
#include <optional>

class QPrinter;

namespace tessaly {

class PrintDevice;

// The system's current printer through Qt Print Support (CUPS), or a PDF file. The page is collected
// and painted when the document ends, so a job that fails half-way sends nothing. A PDF file is
// written without the print system: it neither needs nor waits for a printer.
class QtPrinter : public PrinterInterface {
public:
    // The default printer until the printer dialog, working on qprinter(), picks another.
    QtPrinter();
    // Draws on a printer owned elsewhere, such as the one a print preview hands out for its page.
    explicit QtPrinter(QPrinter& target);
    // Writes a PDF file whose printable area begins where DeviceUnits takes it to, so pictures land
    // at their catalogue positions measured from the sheet's edges.
    static std::unique_ptr<QtPrinter> forPdf(const QString& outputFile);
    // A printer object whose page is laid out as forPdf lays it out, for showing the sheet an export
    // would hold where no printer is installed. It has no file, so it writes nothing.
    static std::unique_ptr<QPrinter> pdfSheet();
    ~QtPrinter() override;

    QtPrinter(const QtPrinter&) = delete;
    QtPrinter& operator=(const QtPrinter&) = delete;

    // The printer object every job uses, for the printer dialog; PDF output has none.
    QPrinter& qprinter();
    // The printer for the set-up dialog; RuntimeError 484 when the system has no printer at all,
    // where the dialog could only offer a file, which printing never uses.
    QPrinter& printerForSetup();

    // From now on jobs to a printer with calibration values in this settings file are corrected by
    // them. PDF output never is: it has no printer to correct for.
    void calibrateFrom(const QString& settingsPath) { m_calibration.emplace(settingsPath); }

    // The resolution setPrintQuality(quality) would choose for the current printer; RuntimeError 482
    // for a code or resolution the printer does not take.
    int resolutionFor(int quality);

    // The resolution the job is drawn at, in dpi.
    int resolution() const;

    void setColorMode(int mode) override;
    void setPrintQuality(int quality) override;
    void setCopies(int copies) override;
    void setPaperSize(int code) override;
    void setScaleCentimetres() override;
    void setOrientation(int orientation) override;
    void printText(const QString& text) override;
    void setCurrentPosition(Length x, Length y) override;
    void drawPicture(const QImage& picture, const SlotGeometry& onSheet) override;
    void drawFrame(const SlotGeometry& onSheet) override;
    void drawText(const TextItem& item, const SlotGeometry& onSheet) override;
    void newPage(int orientation) override;
    void endDocument() override;
    int copies() const override;
    PrinterDescription describeDefault() const override;

private:
    explicit QtPrinter(std::unique_ptr<PrintDevice> device);
    void prepareJobSetting();

    std::unique_ptr<PrintDevice> m_device;
    int m_orientation = 1; // of the job's first sheet
    std::optional<PrinterCalibration> m_calibration;
    PagePainter m_page;
};

} // namespace tessaly
