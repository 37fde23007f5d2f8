#include "base/RuntimeError.h"

namespace tessaly {

QString RuntimeError::describe(int number)
{
    switch (number) {
    case Err::Overflow: return QStringLiteral("Overflow");
    case Err::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case Err::TypeMismatch: return QStringLiteral("Type mismatch");
    case Err::FileNotFound: return QStringLiteral("File not found");
    case Err::PathFileAccess: return QStringLiteral("Path/File access error");
    case Err::PathNotFound: return QStringLiteral("Path not found");
    case Err::InvalidPropertyValue: return QStringLiteral("Invalid property value");
    case Err::InvalidPicture: return QStringLiteral("Invalid picture");
    case Err::PrinterError: return QStringLiteral("Printer error");
    case Err::NoDefaultPrinter: return QStringLiteral("There is no default printer installed.");
    case Err::DialogCancelled: return QStringLiteral("Cancel was selected.");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

} // namespace tessaly
