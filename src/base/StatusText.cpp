/*
 * Words status lines and message texts with fixed prefixes, building error texts from a
 * RuntimeError's number and description.
 */
#include "base/StatusText.h"

namespace tessaly::StatusText {

QString status(const QString& text)
{
    return QStringLiteral("Status: ") + text;
}

namespace {
// error and isError share this prefix, so isError recognizes exactly what error produces.
const QString ErrorPrefix = QStringLiteral("Status: Error! ");
}

QString error(const RuntimeError& error)
{
    return ErrorPrefix + error.numbered();
}

bool isError(const QString& statusText)
{
    return statusText.startsWith(ErrorPrefix);
}

QString onlineError(const RuntimeError& error)
{
    // There is no space after the colon, unlike ErrorPrefix, so isError returns false for these
    // texts.
    return QStringLiteral("Status:Error! ") + error.numbered();
}

QString failure(const RuntimeError& error)
{
    return status(error.numbered());
}

QString message(const QString& text, const RuntimeError& error)
{
    // The description comes before the number, the reverse of numbered(): "Path not found 76".
    return text + error.description + QLatin1Char(' ') + QString::number(error.number);
}

} // namespace tessaly::StatusText
