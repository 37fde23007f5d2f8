#include "base/RuntimeError.h"

namespace tessaly {

QString RuntimeError::describe(int number)
{
    switch (number) {
    case Err::Overflow: return QStringLiteral("Overflow");
    case Err::OutOfMemory: return QStringLiteral("Out of memory");
    case Err::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case Err::TypeMismatch: return QStringLiteral("Type mismatch");
    case Err::FileNotFound: return QStringLiteral("File not found");
    case Err::DeviceIO: return QStringLiteral("Device I/O error");
    case Err::DeviceUnavailable: return QStringLiteral("Device unavailable");
    case Err::PathFileAccess: return QStringLiteral("Path/File access error");
    case Err::PathNotFound: return QStringLiteral("Path not found");
    case Err::InvalidPropertyValue: return QStringLiteral("Invalid property value");
    case Err::InvalidPicture: return QStringLiteral("Invalid picture");
    case Err::PrinterError: return QStringLiteral("Printer error");
    case Err::NoDefaultPrinter: return QStringLiteral("There is no default printer installed.");
    case Err::DialogCancelled: return QStringLiteral("Cancel was selected.");
    case Err::AddressRefused: return QStringLiteral("Only http and https addresses are used");
    case Err::TimedOut: return QStringLiteral("Request timed out");
    case Err::CannotConnect: return QStringLiteral("Cannot connect to the server");
    case Err::TransferCut: return QStringLiteral("The transfer was cut short");
    case Err::TooLarge: return QStringLiteral("The file is larger than allowed");
    case Err::LengthUnconfirmed: return QStringLiteral("The server did not confirm the file's length");
    case Err::TooManyRedirects: return QStringLiteral("Too many redirects");
    case Err::DamagedList: return QStringLiteral("The downloaded file is damaged");
    case Err::BadSignature: return QStringLiteral("The installer is not signed by the publisher");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

} // namespace tessaly
