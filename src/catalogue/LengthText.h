#pragma once

#include "base/Length.h"

#include <QString>

#include <optional>

namespace tessaly {

// A length of a layout as it was written (by the catalogue, a template or the size dialog): read
// once, when it comes in, and kept with its text, which a saved template writes back unchanged. A
// text that is no number is kept too; it is reported when the length is needed.
class LengthText {
public:
    LengthText() = default;
    LengthText(const QString& text);
    LengthText(const char* text)
        : LengthText(QString::fromUtf8(text))
    {
    }

    const QString& text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    // None for a text that is no number.
    const std::optional<Length>& length() const { return m_length; }
    // RuntimeError 13 "Type mismatch" for a text that is no number.
    Length value() const;

    bool operator==(const LengthText&) const = default;

private:
    QString m_text;
    std::optional<Length> m_length;
};

} // namespace tessaly
