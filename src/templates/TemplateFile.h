#pragma once

#include "catalogue/CoverLayout.h"

#include <QString>

#include <optional>

namespace tessaly {

// The values of one template file, their text exactly as read: section "POS" holds the positions
// and sizes, read as lengths as they come in, section "DETAILS" the name, orientation and number of
// covers. Stored templates swap the meaning of width and height: W1 is printed as the height h1
// and H1 as the width w1.
struct TemplateFile {
    LengthText X1, Y1, W1, H1;
    LengthText X2, Y2, W2, H2;
    QString TEMPNAME;
    QString PRINTORT;
    QString COVERS;

    bool twoCovers() const { return COVERS == QLatin1String("2"); }
    // The orientation PRINTORT names ("1" portrait, "2" landscape); none for any other text.
    std::optional<Orientation> orientation() const;

    // A missing or unreadable file, key or value reads as empty.
    static TemplateFile read(const QString& path);
    // The template that loads back to this layout's positions, sizes and orientation.
    static TemplateFile fromLayout(const CoverLayout& layout, const QString& name, bool twoCovers);

    // Writes a new file in place of any old one, through a temporary file beside it so an old
    // template is never half replaced; false with the reason when it cannot be written.
    bool write(const QString& path, QString* error) const;

    bool operator==(const TemplateFile&) const = default;
};

} // namespace tessaly
