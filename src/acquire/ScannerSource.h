#pragma once

#include "acquire/SaneLibrary.h"

#include <QList>
#include <QString>

namespace tessaly {

// Which device a scan uses: the one chosen in this run, else the one remembered in the
// settings, else the first one found, so a scanner that has gone away is never asked for.
namespace ScannerSource {

// Throws RuntimeError 68 when no device is found at all.
QString pick(const QList<ScannerDevice>& devices, const QString& chosenThisRun, const QString& remembered);

// "Vendor Model (name)", how the source dialog lists a device.
QString describe(const ScannerDevice& device);

} // namespace ScannerSource

} // namespace tessaly
