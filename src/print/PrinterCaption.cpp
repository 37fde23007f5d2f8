/*
 * Builds the printer caption from the given reader: the device name, the driver in brackets, then
 * the port. An empty name or a NoDefaultPrinter error gives a not-found notice; any other
 * RuntimeError gives "-".
 */
#include "print/PrinterCaption.h"

#include "base/RuntimeError.h"

namespace tessaly::PrinterCaption {

QString describe(const std::function<PrinterDescription()>& readDefault)
{
    try {
        const PrinterDescription d = readDefault();
        if (d.deviceName.isEmpty())
            return QStringLiteral("Default Printer Not Found!!!");
        return QLatin1Char(' ') + d.deviceName + QStringLiteral(" (") + d.driverName + QStringLiteral(") ") +
               QStringLiteral("Port:") + d.port;
    } catch (const RuntimeError& e) {
        if (e.number == Err::NoDefaultPrinter)
            return QStringLiteral("Default Printer Not Found !!!");
        return QStringLiteral("-");
    }
}

} // namespace tessaly::PrinterCaption
