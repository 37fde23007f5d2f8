#pragma once

#include "print/PrinterInterface.h"

#include <QString>

#include <functional>

namespace tessaly::PrinterCaption {

// Text of the main window's printer field for the default printer, "-" when the printer
// cannot be asked for another reason than a missing default printer.
QString describe(const std::function<PrinterDescription()>& readDefault);

} // namespace tessaly::PrinterCaption
