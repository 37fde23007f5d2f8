/*
 * Keeps the status text and signals each change; a notice also emits noticed, after the plain
 * change signal.
 */
#include "document/StatusLine.h"

#include "base/StatusText.h"

namespace tessaly {

void StatusLine::setText(const QString& text)
{
    m_text = text;
    emit changed(m_text);
}

void StatusLine::setNotice(const QString& text)
{
    setText(text);
    emit noticed(text);
}

bool StatusLine::isError() const
{
    return StatusText::isError(m_text);
}

} // namespace tessaly
