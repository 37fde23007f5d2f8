#pragma once

#include "print/PrintDevice.h"

#include <QPageLayout>
#include <QPdfWriter>

namespace tessaly {

// A PDF file, written without the print system: it neither needs nor waits for a printer. Its
// printable area begins where DeviceUnits takes it to, so pictures land at their catalogue positions
// measured from the sheet's edges.
class PdfDevice : public PrintDevice {
public:
    explicit PdfDevice(const QString& file);

    // A4 with the printable area where DeviceUnits takes it to be.
    static QPageLayout layout();

    QPagedPaintDevice& paintDevice() const override;
    QString name() const override { return QStringLiteral("PDF"); }
    std::optional<CupsQueue> queue() const override { return std::nullopt; }

    // A file has no colour mode or copies count of its own: the painter makes its pictures grey and
    // repeats its page instead.
    void setGrey(bool grey) override { m_grey = grey; }
    bool greyPictures() const override { return m_grey; }
    void setResolution(int dpi) override;
    void setCopies(int copies) override { m_copies = copies; }
    int copies() const override { return m_copies; }
    int repeats() const override { return m_copies; }

private:
    mutable QPdfWriter m_writer;
    bool m_grey = false;
    int m_copies = 1;
};

} // namespace tessaly
