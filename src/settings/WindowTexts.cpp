/*
 * Returns the reader's text, or the design caption when the reader is empty or has no text.
 */
#include "settings/WindowTexts.h"

namespace tessaly::WindowTexts {

QString orDefault(const TextReader& texts, const QString& key, const QString& design)
{
    const QString text = texts ? texts(key) : QString();
    return text.isEmpty() ? design : text;
}

} // namespace tessaly::WindowTexts
