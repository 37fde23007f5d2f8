#include "catalogue/CoverLayout.h"

#include "base/RuntimeError.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace tessaly {

double CoverLayout::number(const QString& field)
{
    // The C locale keeps the point as decimal separator whatever the user's locale is. Group
    // separators are refused, or a "12,5" typed by habit would quietly read as 125 cm.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(field.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        throw RuntimeError::of(Err::TypeMismatch);
    return value;
}

int CoverLayout::wholeNumber(const QString& field)
{
    // A decimal text is accepted and rounded half to even, then held to 16 bits, as the
    // settings this feeds were always read.
    const double value = number(field);
    const double rounded = value - std::remainder(value, 1.0);
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max())
        throw RuntimeError::of(Err::Overflow);
    return static_cast<int>(rounded);
}

} // namespace tessaly
