/*
 * A wrapped, framed plain-text label holding the language's NoPrinterSheet text, or the English
 * text where the language has none.
 */
#include "print/ui/NoPrinterNote.h"

namespace tessaly {

NoPrinterNote::NoPrinterNote(const TextReader& texts, QWidget* parent)
    : QLabel(WindowTexts::orDefault(texts, QStringLiteral("NoPrinterSheet"),
                                    QStringLiteral("No printer is installed: this is the A4 sheet as a PDF export "
                                                   "prints it. Add a printer in the system's printer settings to print.")),
             parent)
{
    setObjectName(QStringLiteral("NoPrinter"));
    // Plain text, so a translated text is never read as rich text.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setFrameShape(QFrame::StyledPanel);
    setMargin(6);
}

} // namespace tessaly
