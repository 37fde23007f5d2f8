#pragma once

#include <QString>

#include <optional>

namespace tessaly {

// The one reader of numbers written as text: layouts, templates, typed sizes, measurements and
// settings. A decimal point whatever the user's locale, blanks around the number ignored, group
// separators refused (a "12,5" typed by habit would otherwise read as 125), and only finite values.
class NumberText {
public:
    enum class Comma {
        Refused,
        Decimal, // also a decimal comma, for values typed by hand in a locale that writes one
    };

    // RuntimeError 13 "Type mismatch" for a text that holds no number.
    static double decimal(const QString& text, Comma comma = Comma::Refused);
    // Nothing for a text that holds no number.
    static std::optional<double> tryDecimal(const QString& text, Comma comma = Comma::Refused);
    // A decimal rounded half to even and held to 16 bits, as the print settings were always read:
    // RuntimeError 13 for a text that holds no number, 6 "Overflow" past 16 bits.
    static int whole(const QString& text);
};

} // namespace tessaly
