/*
 * Copies a document's pictures, captions, layout, flags and texts into an Input, listed in the
 * struct's member order. An Input field added later must be placed here at its position.
 */
#include "print/DocumentPrint.h"

#include "document/CoverDocument.h"

namespace tessaly::DocumentPrint {

CoverPrinter::Input input(const CoverDocument& document, int copies)
{
    return {document.picture(1), document.picture(2), document.caption(1), document.caption(2),
            document.layout(),   copies,              document.paperSleeve(), document.slotCount(),
            document.framed(1),  document.framed(2),  document.placedTexts(1), document.placedTexts(2)};
}

} // namespace tessaly::DocumentPrint
