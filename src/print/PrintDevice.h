#pragma once

#include "print/CupsQueue.h"

#include <QPointF>
#include <QString>

#include <optional>

class QPagedPaintDevice;
class QPrinter;

namespace tessaly {

// What a job is painted on, and the settings in which a printer and a PDF file differ.
class PrintDevice {
public:
    virtual ~PrintDevice() = default;

    virtual QPagedPaintDevice& paintDevice() const = 0;
    // The device as error messages name it.
    virtual QString name() const = 0;
    // The print system's queue the job goes to; none for a file.
    virtual std::optional<CupsQueue> queue() const = 0;
    // The printer object, for the printer dialog; null where there is none.
    virtual QPrinter* printer() { return nullptr; }

    // Comes before every job setting, so a job never starts on a device it cannot print on.
    virtual void prepareJob() {}
    virtual void setGrey(bool grey) = 0;
    // Whether pictures must be made grey before they are drawn, as no printer does it for them.
    virtual bool greyPictures() const = 0;
    virtual void setResolution(int dpi) = 0;
    virtual void setCopies(int copies) = 0;
    virtual int copies() const = 0;
    // How often the page is painted for the copies the device does not make itself.
    virtual int repeats() const = 0;
    // The printable area's corner in the device's pixels, where the painter's origin is not there.
    virtual QPointF printableCorner() const { return {}; }
    // Whether the device reports the job as failed after it was painted.
    virtual bool failed() const { return false; }
};

} // namespace tessaly
