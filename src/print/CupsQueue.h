#pragma once

#include "print/PrinterInterface.h"

#include <QList>
#include <QPrinterInfo>
#include <QString>

#include <optional>

class QPrinter;

namespace tessaly {

// One queue of the print system, and what Qt's printer information leaves out of it: libcups knows
// the device URI and the resolution the queue renders at by default.
class CupsQueue {
public:
    // A queue the system does not know lists nothing and has no URI.
    explicit CupsQueue(const QString& name);
    // The system's default queue; none when no printer is installed or none is the default.
    static std::optional<CupsQueue> systemDefault();
    static bool noneInstalled();

    const QString& name() const { return m_name; }
    // The resolutions the queue offers, in dpi, ascending and each once; empty when it lists none.
    QList<int> resolutions() const;
    // The resolution the queue renders at unless told otherwise; zero when it does not say.
    int defaultResolution() const;
    QString deviceUri() const;
    PrinterDescription describe() const;

    // Sets one option of the job a printer sends to its queue, keeping the others.
    static void setJobOption(QPrinter& job, const QString& option, const QString& value);

private:
    CupsQueue(QString name, QPrinterInfo info);

    QString m_name;
    QPrinterInfo m_info;
};

} // namespace tessaly
