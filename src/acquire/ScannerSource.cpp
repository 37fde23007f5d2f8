/*
 * Picks which scanner name to use from the devices found, and formats a device for the source
 * list.
 */
#include "acquire/ScannerSource.h"

#include "base/RuntimeError.h"

namespace tessaly::ScannerSource {

QString pick(const QList<ScannerDevice>& devices, const QString& chosenThisRun, const QString& remembered)
{
    if (devices.isEmpty())
        throw RuntimeError{Err::DeviceUnavailable, QStringLiteral("No scanner found")};
    // The run's choice is tried before the remembered one, and an empty name matches nothing. For
    // example, if "b" was chosen but is absent and "a" is remembered and present, the result is
    // "a".
    for (const QString& wanted : {chosenThisRun, remembered})
        for (const ScannerDevice& d : devices)
            if (!wanted.isEmpty() && d.name == wanted)
                return d.name;
    return devices.constFirst().name;
}

QString describe(const ScannerDevice& device)
{
    // An empty vendor and model trim to nothing, which leaves the bare device name.
    const QString maker = QStringList{device.vendor, device.model}.join(QLatin1Char(' ')).trimmed();
    return maker.isEmpty() ? device.name : maker + QStringLiteral(" (") + device.name + QLatin1Char(')');
}

} // namespace tessaly::ScannerSource
