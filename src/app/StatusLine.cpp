/*
 * Holds the status text, announces every change, and tells errors by their prefix.
 */
#include "app/StatusLine.h"

namespace tessaly {

void StatusLine::setText(const QString& text)
{
    m_text = text;
    emit changed(m_text);
}

bool StatusLine::isError() const
{
    return m_text.startsWith(QLatin1String("Status: Error!"));
}

} // namespace tessaly
