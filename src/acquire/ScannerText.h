#pragma once

#include "base/RuntimeError.h"

#include <QString>

namespace tessaly::ScannerText {

// "Scanner Problem : No scanner found : 68": choosing the scanner failed.
QString problem(const RuntimeError& error);
// "Scanner Error! :Device I/O error : 57": a scan failed.
QString error(const RuntimeError& error);

} // namespace tessaly::ScannerText
