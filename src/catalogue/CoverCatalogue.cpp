#include "catalogue/CoverCatalogue.h"

#include <algorithm>

#include <optional>
#include <vector>

namespace tessaly {

void CoverType::writeGeometry(CoverLayout& layout) const
{
    layout.slot1 = geometry.slot1;
    layout.faces1 = geometry.faces1;
    if (geometry.slot2) {
        layout.slot2 = *geometry.slot2;
        layout.faces2 = geometry.faces2;
    }
    layout.orientation = geometry.orientation;
    layout.TName = geometry.TName;
}

namespace {

const ScreenArrangement DvdArrangement{QRect(24, 144, 241, 177), QRect(400, 144, 121, 177), 328};
const ScreenArrangement SmallDvdArrangement{QRect(24, 160, 241, 145), QRect(400, 160, 121, 145), 328};
const ScreenArrangement VhsArrangement{QRect(24, 144, 241, 177), QRect(360, 144, 169, 33), 310};
const ScreenArrangement CdFrontBackArrangement{QRect(28, 144, 177, 177), QRect(328, 144, 193, 177), 264};
const ScreenArrangement CdDoubleFrontArrangement{QRect(28, 144, 177, 177), QRect(346, 144, 177, 177), 275};
const ScreenArrangement SquarePairArrangement{QRect(28, 144, 177, 177), QRect(328, 144, 177, 177), 264};

CoverType dvdCase(const char* entry, const ScreenArrangement& arrangement, CoverGeometry geometry)
{
    return {entry, CoverFamily::DVD, arrangement, "DVD Front\\Back Cover", "DVD Inlay", std::move(geometry)};
}

// Spine widths by case thickness, from the published case measurements (see facesOf below).
constexpr Length DvdSpine = Length::mm(14);       // standard DVD keep case, one or two discs
constexpr Length BluRaySpine = Length::mm(12);    // Blu-ray keep case
constexpr Length HdDvdSpine = Length::mm(14);     // HD DVD keep case
constexpr Length SixWaySpine = Length::mm(22);    // 6-disc DVD case
constexpr Length EightWaySpine = Length::mm(27);  // 8-disc DVD case
constexpr Length TenWaySpine = Length::mm(33);    // 10-disc DVD case
constexpr Length SlimSpine = Length::mm(7);       // slim DVD case, one disc
constexpr Length DoubleSlimSpine = Length::mm(9); // slim DVD case, two discs
constexpr Length MiniDvdSpine = Length::mm(14);   // 8 cm mini DVD keep case
constexpr Length VhsSpine = Length::mm(25);       // VHS sleeve, the cassette's thickness
constexpr Length JewelSpine = Length::mm(6.5);    // the two spine strips of a CD jewel case tray card
constexpr Length LabelHub = Length::mm(41);       // hole of a standard sticky CD/DVD label

Length width(const SlotLayout& slot)
{
    return slot.w.value();
}

Length height(const SlotLayout& slot)
{
    return slot.h.value();
}

SlotFaces single(FaceKind kind, const SlotLayout& slot)
{
    return CoverFaces::row(height(slot), {{kind, width(slot)}});
}

// The faces of each slot, laid out over the slot's own size so they tile it exactly.
// - Case wraps (slot 1 of the DVD, Blu-ray, HD DVD and VHS types): back | spine | front from left
//   to right as printed; the spine has the case's thickness, back and front share the rest.
// - Inlays inside a DVD-style case (slot 2): one face, Front.
// - CD jewel case: booklet front one Front face; the tray card (back inlay) spine | back | spine.
// - Paper sleeve: its front panel and its back panel, one face each (the flaps print apart).
// - Sticky label: one disc face with a hole over the hub.
// - VHS spine label (slot 2): one Spine face.
CoverType faced(CoverType type, Length spine)
{
    CoverGeometry& g = type.geometry;
    g.faces1 = CoverFaces::wrap(width(g.slot1), height(g.slot1), spine);
    if (g.slot2)
        g.faces2 = single(FaceKind::Front, *g.slot2);
    return type;
}

// The other cover types lay out their faces each in their own way.
CoverType facedBy(CoverType type, void (*lay)(CoverGeometry&))
{
    lay(type.geometry);
    return type;
}

void sleeveFaces(CoverGeometry& g)
{
    g.faces1 = single(FaceKind::Front, g.slot1);
    g.faces2 = single(FaceKind::Back, *g.slot2);
}

void jewelFaces(CoverGeometry& g)
{
    g.faces1 = single(FaceKind::Front, g.slot1);
    const Length w = width(*g.slot2);
    g.faces2 = CoverFaces::row(height(*g.slot2), {{FaceKind::Spine, JewelSpine},
                                                  {FaceKind::Back, w - JewelSpine - JewelSpine},
                                                  {FaceKind::Spine, JewelSpine}});
}

void twoFrontFaces(CoverGeometry& g)
{
    g.faces1 = single(FaceKind::Front, g.slot1);
    g.faces2 = single(FaceKind::Front, *g.slot2);
}

void labelFaces(CoverGeometry& g)
{
    g.faces1 = CoverFaces::disc(width(g.slot1), height(g.slot1), LabelHub);
}

void vhsFaces(CoverGeometry& g)
{
    g.faces1 = CoverFaces::wrap(width(g.slot1), height(g.slot1), VhsSpine);
    g.faces2 = single(FaceKind::Spine, *g.slot2);
}

// The combo's rows in order; a row without a type is a separator.
const std::vector<std::optional<CoverType>>& rows()
{
    static const std::vector<std::optional<CoverType>> table{
        faced(CoverType{"Blu-Ray Amaray", CoverFamily::DVD, DvdArrangement, "Blu-Ray Front\\Back Cover", "Blu-Ray Inlay",
                  {{"0.4", "1.0", "27.1", "14.9"}, SlotLayout{"4.1", "3.1", "11.7", "14.5"}, Orientation::Landscape,
                   "Blu-Ray Amaray By Tessaly v2"}}, BluRaySpine),
        std::nullopt,
        faced(dvdCase(CoverCatalogue::QuickDvd, DvdArrangement,
                {{"0.4", "1.0", "27.5", "18.3"}, SlotLayout{"4.1", "3.1", "12.3", "18.4"}, Orientation::Landscape,
                 "Standard DVD Cover By Tessaly v2"}), DvdSpine),
        faced(dvdCase("DVD Amaray (0058-0062)", DvdArrangement,
                {{"0.4", "1.0", "27.4", "18.3"}, SlotLayout{"4.1", "3.1", "12.3", "18.4"}, Orientation::Landscape,
                 "DVD Amaray By Tessaly v2"}), DvdSpine),
        faced(dvdCase("DVD Normal Double {0017}", DvdArrangement,
                {{"0.4", "1.0", "27.4", "18.3"}, SlotLayout{"4.1", "3.1", "12.3", "18.4"}, Orientation::Landscape,
                 "Standard Double DVD Cover By Tessaly v2"}), DvdSpine),
        faced(dvdCase("DVD Case Inserts {PA 6029}", DvdArrangement,
                {{"1.4", "1.3", "27.3", "18.5"}, SlotLayout{"4.1", "3.1", "12.3", "18.4"}, Orientation::Landscape,
                 QString(13, u' ') + "ATLAS DVD Insert(DVDINS) By Tessaly v2"}), DvdSpine),
        faced(dvdCase("DVD 3 Way {0029}", DvdArrangement,
                {{"0.4", "1.0", "27.4", "18.3"}, SlotLayout{"4.1", "3.1", "12.3", "18.4"}, Orientation::Landscape,
                 "3 Way DVD Cover By Tessaly v2"}), DvdSpine),
        faced(dvdCase("DVD 4 Way {0022}", DvdArrangement,
                {{"0.4", "1.0", "27.4", "18.3"}, SlotLayout{"4.1", "3.1", "12.3", "18.4"}, Orientation::Landscape,
                 "4 Way DVD Cover By Tessaly v2"}), DvdSpine),
        faced(dvdCase("DVD 6 Way {0040}", DvdArrangement,
                {{"0.4", "1.0", "28.6", "18.3"}, SlotLayout{"4.1", "3.1", "12.3", "18.4"}, Orientation::Landscape,
                 "6 Way DVD Cover By Tessaly v2"}), SixWaySpine),
        faced(dvdCase("DVD 8 Way {0063}", DvdArrangement,
                {{"0.4", "1.0", "28.8", "18.3"}, SlotLayout{"4.1", "3.1", "12.3", "18.4"}, Orientation::Landscape,
                 "8 Way DVD Cover By Tessaly v2"}), EightWaySpine),
        faced(dvdCase("DVD 10 Way {0064}", DvdArrangement,
                {{"0.3", "1.0", "29.1", "18.3"}, SlotLayout{"4.1", "3.1", "12.3", "18.4"}, Orientation::Landscape,
                 "10 Way DVD Cover By Tessaly v2"}), TenWaySpine),
        faced(dvdCase("DVD Single ThinCase {0041}", DvdArrangement,
                {{"1.0", "1.0", "26.7", "18.3"}, SlotLayout{"4.1", "3.1", "12.2", "18.6"}, Orientation::Landscape,
                 "Single ThinCase DVD By Tessaly v2"}), SlimSpine),
        faced(dvdCase("DVD Double ThinCase {0042}", DvdArrangement,
                {{"1.0", "1.0", "26.7", "18.3"}, SlotLayout{"4.1", "3.1", "12.2", "18.6"}, Orientation::Landscape,
                 "Double ThinCase DVD By Tessaly v2"}), DoubleSlimSpine),
        faced(dvdCase("DVD Small Slimline {0049}", SmallDvdArrangement,
                {{"1.0", "1.0", "24.8", "13.6"}, SlotLayout{"4.1", "3.1", "10.8", "13.8"}, Orientation::Landscape,
                 "Small Slimline DVD By Tessaly v2"}), SlimSpine),
        faced(dvdCase("DVD Small Double Slimline {0050}", SmallDvdArrangement,
                {{"1.0", "1.0", "24.8", "13.6"}, SlotLayout{"4.1", "3.1", "10.8", "13.8"}, Orientation::Landscape,
                 "S\\Double Slimline DVD By Tessaly v2"}), DoubleSlimSpine),
        faced(dvdCase("Mini DVD 8cm Single Case {0090}", SmallDvdArrangement,
                {{"1.5", "4.2", "17.9", "12.0"}, SlotLayout{"4.1", "4.1", "8.1", "11.9"}, Orientation::Landscape,
                 "8cm Mini DVD Case By Tessaly v2"}), MiniDvdSpine),
        faced(dvdCase("Mini DVD 8cm Single Case {0091}", SmallDvdArrangement,
                {{"1.5", "4.2", "17.9", "12.0"}, SlotLayout{"4.1", "4.1", "8.1", "11.9"}, Orientation::Landscape,
                 "8cm Mini DVD Case By Tessaly v2"}), MiniDvdSpine),
        faced(dvdCase("DVD Green {0026}", DvdArrangement,
                {{"0.4", "1.0", "27.3", "18.3"}, SlotLayout{"4.1", "3.1", "12.3", "18.4"}, Orientation::Landscape,
                 "DVD Console Green Cover By Tessaly v2"}), DvdSpine),
        faced(dvdCase("DVD Blue {0051}", DvdArrangement,
                {{"0.4", "1.0", "27.3", "18.3"}, SlotLayout{"4.1", "3.1", "12.3", "18.4"}, Orientation::Landscape,
                 "DVD Console Blue Cover By Tessaly v2"}), DvdSpine),
        std::nullopt,
        faced(CoverType{"HD DVD Case (Amaray)(High Definition)", CoverFamily::DVD, DvdArrangement,
                  "HD Amaray Front\\Back Cover", "HD Amaray Inlay",
                  {{"0.4", "1.0", "27.1", "14.9"}, SlotLayout{"4.1", "3.1", "11.7", "14.5"}, Orientation::Landscape,
                   "HD DVD Case (Amaray) By Tessaly v2"}}, HdDvdSpine),
        std::nullopt,
        facedBy(CoverType{"HM Paper/Card Sleeve", CoverFamily::CD, SquarePairArrangement, "Homemade Paper/card Case Front",
                  "Homemade Paper/Card Case Back",
                  {{"2.8", "4.5", "12.3", "12.1"}, SlotLayout{"15.0", "4.5", "12.3", "12.1"}, Orientation::Landscape,
                   "HM Paper Sleeve By Tessaly v2"},
                  true}, sleeveFaces),
        std::nullopt,
        facedBy(CoverType{CoverCatalogue::QuickCd, CoverFamily::CD, CdFrontBackArrangement, "CD Jewel Case Front",
                  "CD Jewel Case Back With Sides",
                  {{"4.6", "2.1", "12.1", "12.1"}, SlotLayout{"3.1", "15.5", "15.1", "11.8"}, Orientation::Portrait,
                   "CD Case Front/Back By Tessaly v2"}}, jewelFaces),
        facedBy(CoverType{"CD Jewel Case Front x2", CoverFamily::CD, CdDoubleFrontArrangement, "CD Jewel Case Front",
                  "CD Jewel Case Front #2",
                  {{"4.6", "2.1", "12.1", "12.1"}, SlotLayout{"4.6", "15.5", "12.1", "12.1"}, Orientation::Portrait,
                   "CD Case 2x Front By Tessaly v2"}}, twoFrontFaces),
        std::nullopt,
        facedBy(CoverType{CoverCatalogue::StickyLabel, CoverFamily::CD, SquarePairArrangement, "Top Label", "Bottom Label",
                  {{"1.2", "0.4", "12", "12"}, std::nullopt, Orientation::Portrait,
                   "CD/DVD Sticky Label(offset) By Tessaly v2"},
                  false,
                  false}, labelFaces),
        std::nullopt,
        facedBy(CoverType{"VHS Standard Size", CoverFamily::DVD, VhsArrangement, "VHS Standard Front\\Back Cover", "VHS Spine",
                  {{"0.4", "1.0", "25.7", "19.7"}, SlotLayout{"0.4", "1.0", "14.9", "2.0"}, Orientation::Landscape,
                   "VHS Cover (Standard) By Tessaly v2"}}, vhsFaces),
    };
    return table;
}

} // namespace

const QStringList& CoverCatalogue::entries()
{
    static const QStringList list = [] {
        QStringList texts;
        for (const auto& row : rows())
            texts << (row ? row->entry : QString::fromLatin1(Separator));
        return texts;
    }();
    return list;
}

const CoverType* CoverCatalogue::find(const QString& entry)
{
    for (const auto& row : rows()) {
        if (row && row->entry == entry)
            return &*row;
    }
    return nullptr;
}

SlotButtonRow CoverCatalogue::buttonRow(const QRect& image, QSize settings, QSize inspect, QSize print)
{
    // Each button hangs from the picture's bottom by its own height, so buttons of unequal
    // height keep their bottoms level.
    const auto top = [&image](QSize button) { return image.top() + image.height() + button.height() - 26; };
    const QRect settingsRect(QPoint(image.left(), top(settings)), settings);
    const QRect inspectRect(QPoint(settingsRect.left() + settingsRect.width(), top(inspect)), inspect);
    // Over a narrow picture the print button would cover the inspect button; it moves right of it.
    const int printLeft = std::max(image.left() + image.width() - print.width(), inspectRect.left() + inspectRect.width());
    const QRect printRect(QPoint(printLeft, top(print)), print);
    return {settingsRect, inspectRect, printRect};
}

QRect CoverCatalogue::printBothRect(int dividerX, QSize printBoth, const QRect& image1)
{
    // Whole pixels: with an odd width the truncated half puts the button's middle column
    // exactly on the divider.
    return {QPoint(dividerX - printBoth.width() / 2, image1.top() + image1.height() - printBoth.height()), printBoth};
}

QRect CoverCatalogue::printPreviewRect(const QRect& printBoth, QSize button)
{
    constexpr int Gap = 4;
    return {QPoint(printBoth.x() + (printBoth.width() - button.width()) / 2, printBoth.y() - Gap - button.height()),
            button};
}

QRect CoverCatalogue::spineGuideRect(const QRect& image1)
{
    constexpr int width = 15;
    // Left + width/2 − 15/2 in whole pixels: over an odd-width picture the guide's middle
    // column is the picture's middle column; over an even one it leans half a pixel left.
    return {image1.left() + (image1.width() - width) / 2, image1.top(), width, image1.height()};
}

bool CoverCatalogue::spineGuideVisible(CoverFamily family, const QString& spineGuideSetting, bool current)
{
    if (family == CoverFamily::CD)
        return false;
    if (spineGuideSetting == QLatin1String("1") || spineGuideSetting.isEmpty())
        return true;
    return current;
}

QString CoverCatalogue::familyName(CoverFamily family)
{
    return family == CoverFamily::CD ? QStringLiteral("CD") : QStringLiteral("DVD");
}

CoverFamily CoverCatalogue::familyNamed(const QString& name)
{
    return name == familyName(CoverFamily::CD) ? CoverFamily::CD : CoverFamily::DVD;
}

} // namespace tessaly
