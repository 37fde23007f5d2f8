#pragma once

#include "catalogue/CoverFamily.h"
#include "catalogue/CoverLayout.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

// Where the two slot pictures sit in the main window and where the divider line stands.
struct ScreenArrangement {
    QRect image1;
    QRect image2;
    int dividerX = 0;
};

// Geometry a cover type writes into CoverLayout; slot 2 is absent for the sticky label,
// which leaves whatever slot 2 held before.
struct CoverGeometry {
    SlotLayout slot1;
    std::optional<SlotLayout> slot2;
    Orientation orientation;
    QString TName;
    // The faces of each slot at the slot's size above; faces2 goes with slot2 and is written only
    // with it.
    SlotFaces faces1 = {};
    SlotFaces faces2 = {};
};

struct CoverType {
    QString entry; // text in CoverType, also the LastTemplateUsed value
    CoverFamily family;
    ScreenArrangement arrangement;
    QString caption1; // Cover1
    QString caption2; // cover2
    CoverGeometry geometry;
    // One sheet folded round the disc: both panels always print together, with glue and tuck flaps.
    bool paperSleeve = false;
    // Pictures take the box the BoxAroundCover setting asks for; a label printed to its edge takes none.
    bool framed = true;

    // Writes this type's geometry into the layout, leaving slot 2 alone where the type has none.
    void writeGeometry(CoverLayout& layout) const;
    // 1 for a type without a slot 2 of its own (the sticky label), else 2.
    int slotCount() const { return geometry.slot2 ? 2 : 1; }
};

// Positions of one slot's button row below its picture.
struct SlotButtonRow {
    QRect settings;
    QRect inspect;
    QRect print;
};

// The built-in table of case standards.
class CoverCatalogue {
public:
    // The 30 entries of the combo in order, "-" separator rows included.
    static const QStringList& entries();
    // The cover type of an entry text (exact compare); nullptr for "-" and any other text.
    static const CoverType* find(const QString& entry);

    static constexpr const char* Separator = "-";
    static constexpr const char* StartText = "DVD Normal {ST 0005}";
    static constexpr const char* StickyLabel = "CD/DVD Sticky Label (Off Set)";
    static constexpr const char* QuickDvd = "DVD Normal {0005}";
    static constexpr const char* QuickCd = "CD Jewel Case Front/Back";

    // Button row under a picture rectangle, from the buttons' own sizes.
    static SlotButtonRow buttonRow(const QRect& image, QSize settings, QSize inspect, QSize print);
    // PrintBoth centred on the divider, its bottom on slot 1's bottom.
    static QRect printBothRect(int dividerX, QSize printBoth, const QRect& image1);
    // The print preview button stacked on PrintBoth, on the divider: below PrintBoth the slot
    // buttons of a wide picture in slot 2 reach under it.
    static QRect printPreviewRect(const QRect& printBoth, QSize button);
    // The spine guide: 15 pixels wide over the middle of slot 1.
    static QRect spineGuideRect(const QRect& image1);
    // New visibility of the spine guide for a family: CD hides it, DVD shows it when the
    // SpineGuide setting is "1" or empty and otherwise leaves it as it is.
    static bool spineGuideVisible(CoverFamily family, const QString& spineGuideSetting, bool current);

    // The family as the main window's DType label shows it: "CD" or "DVD".
    static QString familyName(CoverFamily family);
    // The family a DType label names; any text but "CD" names the DVD.
    static CoverFamily familyNamed(const QString& name);
};

} // namespace tessaly
