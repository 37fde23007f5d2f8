#pragma once

#include <QList>
#include <QString>

namespace tessaly {

// Error numbers shown to the user follow the classic desktop runtime, so the texts
// ("Status: Error! 53 File not found") read as users of the program know them.
namespace Err {
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int TypeMismatch = 13;
inline constexpr int FileNotFound = 53;
inline constexpr int DeviceIO = 57;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int InvalidFileFormat = 321;
inline constexpr int InvalidPropertyValue = 380;
inline constexpr int InvalidPicture = 481;
inline constexpr int PrinterError = 482;
inline constexpr int NoDefaultPrinter = 484;
inline constexpr int DialogCancelled = 32755;
// Downloads, in the range of the classic internet transfer control. A server's own answer other than
// 200 is reported with its HTTP status as the number.
inline constexpr int AddressRefused = 35752;
inline constexpr int TimedOut = 35761;
inline constexpr int CannotConnect = 35764;
inline constexpr int TransferCut = 35765;
inline constexpr int TooLarge = 35766;
inline constexpr int LengthUnconfirmed = 35767;
inline constexpr int TooManyRedirects = 35768;
inline constexpr int DamagedList = 35770;
inline constexpr int BadSignature = 35771;
} // namespace Err

struct RuntimeError {
    int number = 0;
    QString description;

    // Standard description of a known number, so throw sites stay short.
    static QString describe(int number);
    // The numbers that have a description of their own.
    static const QList<int>& standardNumbers();
    static RuntimeError of(int number) { return {number, describe(number)}; }
    // "53 File not found": how status lines show an error.
    QString numbered() const { return QString::number(number) + QLatin1Char(' ') + description; }
};

} // namespace tessaly
