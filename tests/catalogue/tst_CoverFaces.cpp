/*
 * Tests that every catalogue cover type splits its slots into faces that exactly tile each slot,
 * and that the face helpers derive geometry correctly. A catalogue entry name finds a CoverType,
 * which writes its geometry into a CoverLayout, and the layout then yields each slot's faces for
 * checking. Resizing cases build design faces with wrap, column or disc and pass them with a typed
 * size to forSize. forSize keeps spine and hub sizes where they fit and otherwise scales. The
 * remaining cases cover the tiling check, fractions of a slot and the round trip of face-kind
 * names.
 */
#include "catalogue/CoverCatalogue.h"
#include "catalogue/CoverFace.h"

#include <QtTest>

using namespace tessaly;

namespace {

using K = FaceKind;
using Kinds = QList<FaceKind>;

// Tolerance for lengths reached by division or subtraction, which need not be bit-exact.
constexpr double Exact = 1e-9; // cm

// Keeps the faces' order, so a comparison checks the left-to-right or top-to-bottom sequence and
// not just which kinds occur.
Kinds kindsOf(const SlotFaces& faces)
{
    Kinds kinds;
    for (const CoverFace& f : faces)
        kinds << f.kind;
    return kinds;
}

// Failure text for a tiling check: each face as its kind name, x,y and w x h in centimetres,
// joined by " | ".
QString describe(const SlotFaces& faces)
{
    QStringList parts;
    for (const CoverFace& f : faces)
        parts << QStringLiteral("%1 %2,%3 %4x%5")
                     .arg(CoverFaces::kindName(f.kind))
                     .arg(f.box.x.toCm())
                     .arg(f.box.y.toCm())
                     .arg(f.box.w.toCm())
                     .arg(f.box.h.toCm());
    return parts.join(QStringLiteral(" | "));
}

// Left to right: a wrap has the back, then the spine, then the front, as
// wrapBackAndFrontShareTheRest shows through the x positions.
const Kinds Wrap{K::Back, K::Spine, K::Front};
const Kinds Inlay{K::Front};

} // namespace

// Lets FaceKind, and so the Kinds lists, be stored in QTest data columns.
Q_DECLARE_METATYPE(tessaly::FaceKind)

class tst_CoverFaces : public QObject {
    Q_OBJECT
private slots:
    // One row per catalogue entry that has a type. A spine of 0 skips the width check, because
    // only spine > 0 is compared. For example, the jewel case's slot 2 must be spine, back, spine
    // with both spines 6.5 mm wide.
    void everyCoverTypeTilesItsSlots_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Kinds>("kinds1");
        QTest::addColumn<double>("spine1"); // mm; 0 where slot 1 has no spine of its own width
        QTest::addColumn<Kinds>("kinds2");  // empty: the type has no slot 2
        QTest::addColumn<double>("spine2");

        // Every DVD-style entry shares one shape: a wrap in slot 1 with its own spine width, and a
        // single front inlay in slot 2 with no spine to check.
        const auto dvd = [](const char* entry, double spine) {
            QTest::newRow(entry) << QString::fromUtf8(entry) << Wrap << spine << Inlay << 0.0;
        };
        dvd("Blu-Ray Amaray", 12);
        dvd("DVD Normal {0005}", 14);
        dvd("DVD Amaray (0058-0062)", 14);
        dvd("DVD Normal Double {0017}", 14);
        dvd("DVD Case Inserts {PA 6029}", 14);
        dvd("DVD 3 Way {0029}", 14);
        dvd("DVD 4 Way {0022}", 14);
        dvd("DVD 6 Way {0040}", 22);
        dvd("DVD 8 Way {0063}", 27);
        dvd("DVD 10 Way {0064}", 33);
        dvd("DVD Single ThinCase {0041}", 7);
        dvd("DVD Double ThinCase {0042}", 9);
        dvd("DVD Small Slimline {0049}", 7);
        dvd("DVD Small Double Slimline {0050}", 9);
        dvd("Mini DVD 8cm Single Case {0090}", 14);
        dvd("Mini DVD 8cm Single Case {0091}", 14);
        dvd("DVD Green {0026}", 14);
        dvd("DVD Blue {0051}", 14);
        dvd("HD DVD Case (Amaray)(High Definition)", 14);
        // Two separate single-face slots, the front printed apart from the back.
        QTest::newRow("paper sleeve") << "HM Paper/Card Sleeve" << Kinds{K::Front} << 0.0 << Kinds{K::Back} << 0.0;
        QTest::newRow("jewel case") << "CD Jewel Case Front/Back" << Kinds{K::Front} << 0.0
                                    << Kinds{K::Spine, K::Back, K::Spine} << 6.5;
        QTest::newRow("two fronts") << "CD Jewel Case Front x2" << Kinds{K::Front} << 0.0 << Kinds{K::Front} << 0.0;
        // An empty slot-2 list sends the test down the branch that demands a one-slot type.
        QTest::newRow("sticky label") << "CD/DVD Sticky Label (Off Set)" << Kinds{K::Disc} << 0.0 << Kinds{} << 0.0;
        // VHS slot 2 is a lone spine whose width is left unchecked.
        QTest::newRow("VHS") << "VHS Standard Size" << Wrap << 25.0 << Kinds{K::Spine} << 0.0;
    }

    // For each slot, checks the face order, exact tiling of the slot size, and equality with the
    // design faces. It then checks spine widths and that only disc faces carry a 41 mm hub hole,
    // every other face having a zero Length.
    void everyCoverTypeTilesItsSlots()
    {
        QFETCH(QString, entry);
        QFETCH(Kinds, kinds1);
        QFETCH(double, spine1);
        QFETCH(Kinds, kinds2);
        QFETCH(double, spine2);
        const CoverType* type = CoverCatalogue::find(entry);
        QVERIFY(type);
        CoverLayout layout;
        type->writeGeometry(layout);
        for (int slot : {1, 2}) {
            const Kinds& kinds = slot == 1 ? kinds1 : kinds2;
            // No expected faces means the type must have a single slot and the layout must offer
            // no design faces for slot 2.
            if (kinds.isEmpty()) {
                QCOMPARE(type->slotCount(), 1);
                QVERIFY(layout.designFaces(2).empty());
                continue;
            }
            // The slot's own width and height are what its faces must cover with no gap or
            // overlap.
            const SlotGeometry size = layout.slot(slot).geometry();
            const SlotFaces faces = layout.faces(slot);
            QCOMPARE(kindsOf(faces), kinds);
            QVERIFY2(CoverFaces::tiles(faces, size.w, size.h, Exact), qPrintable(describe(faces)));
            // The catalogue's faces are the ones printed at the catalogue's own size.
            QVERIFY(faces == layout.designFaces(slot));
            // Spine widths are checked in millimetres against the row's value, e.g. 27 mm for the
            // 8-way case.
            const double spine = slot == 1 ? spine1 : spine2;
            for (const CoverFace& f : faces) {
                if (f.kind == K::Spine && spine > 0)
                    QCOMPARE(f.box.w.toMm(), spine);
                // 41 mm is the hub hole every disc face in the catalogue is expected to carry.
                if (f.kind == K::Disc)
                    QCOMPARE(f.hubHole.toMm(), 41.0);
                else
                    QCOMPARE(f.hubHole, Length());
            }
        }
    }

    // Entries that name no type are skipped, so only real types are counted, and 24 matches the
    // rows of the data table above. Each type needs slot-1 faces, and has slot-2 faces exactly
    // when it has a second slot.
    void everyEntryIsInTheTable()
    {
        int types = 0;
        for (const QString& entry : CoverCatalogue::entries()) {
            const CoverType* type = CoverCatalogue::find(entry);
            if (!type)
                continue;
            ++types;
            QVERIFY2(!type->geometry.faces1.empty(), qPrintable(entry));
            QCOMPARE(type->geometry.faces2.empty(), !type->geometry.slot2.has_value());
        }
        QCOMPARE(types, 24);
    }

    // A 273 mm wide wrap with a 14 mm spine leaves (273 - 14) / 2 = 129.5 mm each for back and
    // front. The front therefore starts at 129.5 + 14 = 143.5 mm, a sum that is compared with a
    // tolerance.
    void wrapBackAndFrontShareTheRest()
    {
        const SlotFaces faces = CoverFaces::wrap(Length::cm(27.3), Length::cm(18.3), Length::mm(14));
        QCOMPARE(faces.size(), std::size_t(3));
        QCOMPARE(faces[0].box.w.toMm(), 129.5);
        QVERIFY(qAbs(faces[2].box.w.toMm() - 129.5) < 1e-9);
        QVERIFY(qAbs(faces[2].box.x.toMm() - 143.5) < 1e-9);
    }

    // With no design faces, the whole slot becomes one face: Front for slot 1 and Back for slot 2.
    // A negative typed width of -10 cm still gives a 10 cm wide face.
    void wholeSlotWhereNothingIsKnown()
    {
        const SlotFaces one = CoverFaces::forSize({}, 1, Length::cm(10), Length::cm(5));
        QCOMPARE(one.size(), std::size_t(1));
        QCOMPARE(one[0].kind, K::Front);
        QCOMPARE(one[0].box, (SlotGeometry{Length(), Length(), Length::cm(10), Length::cm(5)}));
        const SlotFaces two = CoverFaces::forSize({}, 2, Length::cm(-10), Length::cm(5));
        QCOMPARE(two[0].kind, K::Back);
        QCOMPARE(two[0].box.w, Length::cm(10));
    }

    // Widening 27.4 cm to 30.4 cm keeps the 1.4 cm spine. Back and front share the remaining 29 cm
    // as 14.5 cm each, and every face takes the typed 20 cm height.
    void typedSizeKeepsSpineWidth()
    {
        const SlotFaces design = CoverFaces::wrap(Length::cm(27.4), Length::cm(18.3), Length::mm(14));
        const SlotFaces faces = CoverFaces::forSize(design, 1, Length::cm(30.4), Length::cm(20));
        QCOMPARE(kindsOf(faces), Wrap);
        QVERIFY(CoverFaces::tiles(faces, Length::cm(30.4), Length::cm(20), Exact));
        QCOMPARE(faces[1].box.w, Length::mm(14));
        QVERIFY(qAbs(faces[0].box.w.toCm() - 14.5) < Exact);
        QVERIFY(qAbs(faces[2].box.w.toCm() - 14.5) < Exact);
        for (const CoverFace& f : faces)
            QCOMPARE(f.box.h, Length::cm(20));
    }

    // The design back is (27.4 - 1.4) / 2 = 13 cm, so at a factor of 1 / 27.4 it becomes 13 / 27.4
    // cm and the spine becomes 1.4 / 27.4 cm.
    void typedSizeTooSmallForSpinesScalesAll()
    {
        const SlotFaces design = CoverFaces::wrap(Length::cm(27.4), Length::cm(18.3), Length::mm(14));
        // 1.0 cm cannot hold a 1.4 cm spine: every face shrinks by the same factor.
        const SlotFaces faces = CoverFaces::forSize(design, 1, Length::cm(1.0), Length::cm(1.0));
        QVERIFY(CoverFaces::tiles(faces, Length::cm(1.0), Length::cm(1.0), Exact));
        QVERIFY(qAbs(faces[1].box.w.toCm() - 1.4 / 27.4) < Exact);
        QVERIFY(qAbs(faces[0].box.w.toCm() - 13.0 / 27.4) < Exact);
    }

    // The typed sizes go in as text, as a user would type them. Keeping both 6.5 mm spines in 14.9
    // cm leaves 14.9 - 1.3 = 13.6 cm for the back.
    void typedSizeOfJewelInlayKeepsBothSpines()
    {
        const CoverType* type = CoverCatalogue::find(CoverCatalogue::QuickCd);
        CoverLayout layout;
        type->writeGeometry(layout);
        layout.slot2.w = "14.9";
        layout.slot2.h = "11.7";
        const SlotFaces faces = layout.faces(2);
        QCOMPARE(kindsOf(faces), (Kinds{K::Spine, K::Back, K::Spine}));
        QVERIFY(CoverFaces::tiles(faces, Length::cm(14.9), Length::cm(11.7), Exact));
        QCOMPARE(faces[0].box.w, Length::mm(6.5));
        QVERIFY(qAbs(faces[2].box.w.toMm() - 6.5) < Exact);
        QVERIFY(qAbs(faces[1].box.w.toCm() - 13.6) < Exact);
    }

    // A column stacks faces downwards: 8 + 1 + 3 = 12 cm in the design. At a 23 cm height the
    // spine keeps 1 cm, and the other 22 cm split 8 : 3 into 16 cm and 6 cm.
    void typedSizeOfColumnScalesAlongItsHeight()
    {
        const SlotFaces design =
            CoverFaces::column(Length::cm(10), {{K::Front, Length::cm(8)}, {K::Spine, Length::cm(1)}, {K::Flap, Length::cm(3)}});
        const SlotFaces faces = CoverFaces::forSize(design, 1, Length::cm(5), Length::cm(23));
        QCOMPARE(kindsOf(faces), (Kinds{K::Front, K::Spine, K::Flap}));
        QVERIFY(CoverFaces::tiles(faces, Length::cm(5), Length::cm(23), Exact));
        QCOMPARE(faces[1].box.h, Length::cm(1));
        QVERIFY(qAbs(faces[0].box.h.toCm() - 16) < Exact);
        QVERIFY(qAbs(faces[2].box.h.toCm() - 6) < Exact);
    }

    // At 11.7 x 11.8 cm the 41 mm hub still fits and is kept, while the face takes the typed
    // width. At 3 x 4 cm the hub scales by 3 / 12. hubBox centres the hole: x = (12 - 4.1) / 2 =
    // 3.95 cm.
    void typedSizeOfLabelKeepsHubWhereItFits()
    {
        const SlotFaces design = CoverFaces::disc(Length::cm(12), Length::cm(12), Length::mm(41));
        SlotFaces faces = CoverFaces::forSize(design, 1, Length::cm(11.7), Length::cm(11.8));
        QCOMPARE(faces[0].kind, K::Disc);
        QCOMPARE(faces[0].hubHole, Length::mm(41));
        QCOMPARE(faces[0].box.w, Length::cm(11.7));
        faces = CoverFaces::forSize(design, 1, Length::cm(3), Length::cm(4));
        QVERIFY(qAbs(faces[0].hubHole.toCm() - 4.1 * 3 / 12) < Exact);
        const SlotGeometry hub = CoverFaces::hubBox(CoverFaces::disc(Length::cm(12), Length::cm(12), Length::mm(41))[0]);
        QVERIFY(qAbs(hub.x.toCm() - 3.95) < Exact);
        QVERIFY(qAbs(hub.w.toCm() - 4.1) < Exact);
    }

    // Two 4 cm faces tile an 8 cm slot but leave a gap in 9 cm. Moving the second face to x 3 cm
    // overlaps the first by 1 cm, so the pair cannot tile 7 cm. An empty face list never tiles.
    void tilingRefusesGapsAndOverlaps()
    {
        const Length h = Length::cm(10);
        QVERIFY(CoverFaces::tiles(CoverFaces::row(h, {{K::Back, Length::cm(4)}, {K::Front, Length::cm(4)}}),
                                  Length::cm(8), h));
        QVERIFY(!CoverFaces::tiles(CoverFaces::row(h, {{K::Back, Length::cm(4)}, {K::Front, Length::cm(4)}}),
                                   Length::cm(9), h));
        SlotFaces overlap = CoverFaces::row(h, {{K::Back, Length::cm(4)}, {K::Front, Length::cm(4)}});
        overlap[1].box.x = Length::cm(3);
        QVERIFY(!CoverFaces::tiles(overlap, Length::cm(7), h));
        QVERIFY(!CoverFaces::tiles({}, Length::cm(7), h));
    }

    // The face from 13 to 14.4 cm of a 27.4 cm slot spans 13 / 27.4 to 14.4 / 27.4 across and the
    // full height. A zero slot width gives a null rectangle instead of a division by zero.
    void fractionsOfTheSlot()
    {
        const SlotGeometry box{Length::cm(13), Length(), Length::cm(1.4), Length::cm(18.3)};
        const QRectF f = CoverFaces::fractionOf(box, Length::cm(27.4), Length::cm(18.3));
        QVERIFY(qAbs(f.left() - 13 / 27.4) < 1e-12);
        QVERIFY(qAbs(f.width() - 1.4 / 27.4) < 1e-12);
        QCOMPARE(f.top(), 0.0);
        QCOMPARE(f.height(), 1.0);
        QVERIFY(CoverFaces::fractionOf(box, Length(), Length::cm(1)).isNull());
    }

    // Each kind's name reads back as that kind, surrounding spaces are ignored, and an unknown
    // name gives no kind.
    void kindNames()
    {
        for (FaceKind kind : {K::Front, K::Back, K::Spine, K::Flap, K::Disc})
            QCOMPARE(CoverFaces::kindNamed(CoverFaces::kindName(kind)), std::optional(kind));
        QCOMPARE(CoverFaces::kindNamed(QStringLiteral(" spine ")), std::optional(K::Spine));
        QCOMPARE(CoverFaces::kindNamed(QStringLiteral("Lid")), std::nullopt);
    }
};

// No application object is made, as these checks touch only geometry and the catalogue.
QTEST_APPLESS_MAIN(tst_CoverFaces)
#include "tst_CoverFaces.moc"
