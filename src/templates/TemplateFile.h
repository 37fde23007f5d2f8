#pragma once

#include "catalogue/CoverLayout.h"

#include <QList>
#include <QString>

#include <optional>

namespace tessaly {

// The values of one template file, their text exactly as read: section "POS" holds the positions
// and sizes, read as lengths as they come in, section "DETAILS" the name, orientation and number of
// covers. Stored templates swap the meaning of width and height: W1 is printed as the height h1
// and H1 as the width w1.
//
// An optional section "FACES" gives the faces of each slot (see CoverFace), numbered from 1 per
// slot: KindS_N (Front, Back, Spine, Flap or Disc), XS_N, YS_N, WS_N, HS_N in centimetres from the
// slot's top-left corner, and HoleS_N, the hub hole's diameter of a disc face. Unlike W1 and H1
// these are not swapped: X and W run along the printed width, Y and H along the printed height.
// The numbering ends at the first face without a kind. A template without the section has one
// face per slot; readers that know nothing of it skip it.
struct TemplateFace {
    QString kind;
    LengthText x, y, w, h, hole;

    bool operator==(const TemplateFace&) const = default;
};

struct TemplateFile {
    LengthText X1, Y1, W1, H1;
    LengthText X2, Y2, W2, H2;
    QString TEMPNAME;
    QString PRINTORT;
    QString COVERS;
    QList<TemplateFace> faces1, faces2;

    const QList<TemplateFace>& faces(int slot) const { return slot == 1 ? faces1 : faces2; }

    bool twoCovers() const { return COVERS == QLatin1String("2"); }
    // The orientation PRINTORT names ("1" portrait, "2" landscape); none for any other text.
    std::optional<Orientation> orientation() const;

    // A missing or unreadable file, key or value reads as empty.
    static TemplateFile read(const QString& path);
    // The template that loads back to this layout's positions, sizes, orientation and faces (those
    // known, at the slots' printed sizes; none for a slot whose faces are not known).
    static TemplateFile fromLayout(const CoverLayout& layout, const QString& name, bool twoCovers);

    // Writes a new file in place of any old one, through a temporary file beside it so an old
    // template is never half replaced; false with the reason when it cannot be written.
    bool write(const QString& path, QString* error) const;

    bool operator==(const TemplateFile&) const = default;
};

} // namespace tessaly
