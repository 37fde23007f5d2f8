/*
 * Parses text as a finite double with a point, or optionally a comma, as decimal separator, and
 * rounds it to a 16-bit integer. decimal and whole turn a failed tryDecimal into a RuntimeError.
 */
#include "base/NumberText.h"

#include "base/RuntimeError.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace tessaly {

std::optional<double> NumberText::tryDecimal(const QString& text, Comma comma)
{
    // The C locale keeps the point as decimal separator whatever the user's locale is.
    QLocale c = QLocale::c();
    // A group separator makes parsing fail, so "1,250" is refused instead of reading as 1250.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    QString plain = text.trimmed();
    if (comma == Comma::Decimal)
        plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = c.toDouble(plain, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double NumberText::decimal(const QString& text, Comma comma)
{
    const std::optional<double> value = tryDecimal(text, comma);
    if (!value)
        throw RuntimeError::of(Err::TypeMismatch);
    return *value;
}

int NumberText::whole(const QString& text)
{
    const double value = decimal(text);
    // remainder measures the distance to the nearest integer with ties to even: 2.5 gives 2, 3.5
    // gives 4, and -2.5 gives -2.
    const double rounded = value - std::remainder(value, 1.0);
    // The range is -32768 to 32767, so 32767.5 rounds to 32768 and throws Overflow.
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max())
        throw RuntimeError::of(Err::Overflow);
    return static_cast<int>(rounded);
}

} // namespace tessaly
