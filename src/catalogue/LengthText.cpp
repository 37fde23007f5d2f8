/*
 * Parses a length's text into centimetres once, when constructed; value() throws only when that
 * parse failed.
 */
#include "catalogue/LengthText.h"

#include "base/NumberText.h"
#include "base/RuntimeError.h"

namespace tessaly {

LengthText::LengthText(const QString& text)
    : m_text(text)
{
    if (const std::optional<double> cm = NumberText::tryDecimal(text))
        m_length = Length::cm(*cm);
}

Length LengthText::value() const
{
    if (!m_length)
        throw RuntimeError::of(Err::TypeMismatch);
    return *m_length;
}

} // namespace tessaly
