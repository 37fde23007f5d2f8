#pragma once

#include "print/CoverPrinter.h"

namespace tessaly {

class CoverDocument;

// Printing reads a cover from its document; the copies come from wherever the job was asked for.
namespace DocumentPrint {

CoverPrinter::Input input(const CoverDocument& document, int copies);

} // namespace DocumentPrint
} // namespace tessaly
