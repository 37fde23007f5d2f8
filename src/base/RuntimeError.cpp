/*
 * Maps error numbers to fixed descriptions from one table. describe searches the table from the
 * top, and standardNumbers lists its numbers in table order, built once on first use.
 */
#include "base/RuntimeError.h"

namespace tessaly {

namespace {

// One row of the table: an Err number and its Latin-1 description.
struct Standard {
    int number;
    const char* description;
};

// The order here is the order standardNumbers returns; if a number appeared twice, describe would
// only ever find the first text.
constexpr Standard Standards[] = {
    {Err::Overflow, "Overflow"},
    {Err::OutOfMemory, "Out of memory"},
    {Err::SubscriptOutOfRange, "Subscript out of range"},
    {Err::TypeMismatch, "Type mismatch"},
    {Err::FileNotFound, "File not found"},
    {Err::DeviceIO, "Device I/O error"},
    {Err::DeviceUnavailable, "Device unavailable"},
    {Err::PathFileAccess, "Path/File access error"},
    {Err::PathNotFound, "Path not found"},
    {Err::InvalidFileFormat, "Invalid file format"},
    {Err::InvalidPropertyValue, "Invalid property value"},
    {Err::InvalidPicture, "Invalid picture"},
    {Err::PrinterError, "Printer error"},
    {Err::NoDefaultPrinter, "There is no default printer installed."},
    {Err::DialogCancelled, "Cancel was selected."},
    {Err::AddressRefused, "Only http and https addresses are used"},
    {Err::TimedOut, "Request timed out"},
    {Err::CannotConnect, "Cannot connect to the server"},
    {Err::TransferCut, "The transfer was cut short"},
    {Err::TooLarge, "The file is larger than allowed"},
    {Err::LengthUnconfirmed, "The server did not confirm the file's length"},
    {Err::TooManyRedirects, "Too many redirects"},
    {Err::DamagedList, "The downloaded file is damaged"},
    {Err::BadSignature, "The installer is not signed by the publisher"},
};

} // namespace

QString RuntimeError::describe(int number)
{
    // Linear search; any number not in the table, such as an HTTP status like 404, falls through
    // to the generic text below.
    for (const Standard& s : Standards) {
        if (s.number == number)
            return QString::fromLatin1(s.description);
    }
    return QStringLiteral("Application-defined or object-defined error");
}

const QList<int>& RuntimeError::standardNumbers()
{
    // The static local is built once on first call, thread-safe under C++11, so the returned
    // reference stays valid for the program's lifetime.
    static const QList<int> numbers = [] {
        QList<int> all;
        for (const Standard& s : Standards)
            all.append(s.number);
        return all;
    }();
    return numbers;
}

} // namespace tessaly
