#pragma once

#include "print/PrintDevice.h"

#include <memory>

namespace tessaly {

// A QPrinter: the system's printer through Qt Print Support, or whatever output its owner chose.
class PrinterDevice : public PrintDevice {
public:
    // A printer of its own, the default one until the printer dialog picks another.
    PrinterDevice();
    // A printer owned elsewhere, such as the one a print preview hands out for its page.
    explicit PrinterDevice(QPrinter& borrowed);
    ~PrinterDevice() override;

    PrinterDevice(const PrinterDevice&) = delete;
    PrinterDevice& operator=(const PrinterDevice&) = delete;

    QPagedPaintDevice& paintDevice() const override;
    QString name() const override;
    std::optional<CupsQueue> queue() const override;
    QPrinter* printer() override { return &m_printer; }

    void prepareJob() override;
    void setGrey(bool grey) override;
    bool greyPictures() const override { return false; }
    void setResolution(int dpi) override;
    void setCopies(int copies) override;
    int copies() const override;
    int repeats() const override;
    QPointF printableCorner() const override;
    bool failed() const override;

private:
    bool toQueue() const;

    std::unique_ptr<QPrinter> m_owned;
    QPrinter& m_printer;
};

} // namespace tessaly
