#pragma once

#include "base/RuntimeError.h"

#include <QString>

namespace tessaly {

// Every status line and error message of the program is worded here, so the forms stay alike.
namespace StatusText {

inline const QString Ready = QStringLiteral("Status: Ready.....");

// "Status: " + text, for plain progress texts ("Status: Sending..").
QString status(const QString& text);
// "Status: Error! 53 File not found": a failed picture operation.
QString error(const RuntimeError& error);
// "Status:Error! 404 Not Found": the online windows' failed download or damaged file.
QString onlineError(const RuntimeError& error);
// True for a text made by error().
bool isError(const QString& statusText);
// "Status: 482 Printer error": a failed print or export.
QString failure(const RuntimeError& error);
// "Error Saving.. Path not found 76": a message box's fixed text, the description and the number.
QString message(const QString& text, const RuntimeError& error);

} // namespace StatusText

} // namespace tessaly
