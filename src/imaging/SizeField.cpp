/*
 * Accepts only digits with at most one point, so "", "." and "12." pass and "1.2.3" fails.
 */
#include "imaging/SizeField.h"

namespace tessaly::SizeField {

bool acceptable(const QString& text)
{
    bool point = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('.') && !point)
            point = true;
        else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace tessaly::SizeField
