/*
 * Formats a RuntimeError as scanner messages: the description, then the number, with only the
 * leading words and spacing differing.
 */
#include "acquire/ScannerText.h"

namespace tessaly::ScannerText {

QString problem(const RuntimeError& e)
{
    return QStringLiteral("Scanner Problem : ") + e.description + QStringLiteral(" : ") + QString::number(e.number);
}

QString error(const RuntimeError& e)
{
    return QStringLiteral("Scanner Error! :") + e.description + QStringLiteral(" : ") + QString::number(e.number);
}

} // namespace tessaly::ScannerText
