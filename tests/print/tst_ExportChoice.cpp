/*
 * Tests ExportChoice's page rules, which the export question uses. slotsOverlap checks whether a
 * layout's two slots overlap. preselected picks a page choice from the layout and from which slots
 * hold pictures. offered says which choices are enabled. layoutOf turns catalogue entry names into
 * layouts for the data rows. preselected also checks that every preselection it gets back is one
 * of the offered choices.
 */
#include "catalogue/CoverCatalogue.h"
#include "print/ExportChoice.h"

#include <QtTest>

using namespace tessaly;

Q_DECLARE_METATYPE(CoverLayout)
Q_DECLARE_METATYPE(ExportChoice::Pages)

namespace {

CoverLayout layoutOf(const QString& entry)
{
    // An all-zero portrait layout is returned unchanged when the entry is not in the catalogue, so
    // a misspelt name gives zero-size slots rather than failing at once.
    CoverLayout layout{{"0", "0", "0", "0"}, {"0", "0", "0", "0"}, Orientation::Portrait, ""};
    if (const CoverType* type = CoverCatalogue::find(entry))
        type->writeGeometry(layout);
    return layout;
}

} // namespace

class tst_ExportChoice : public QObject {
    Q_OBJECT
private slots:
    // Every built-in case whose inlay or spine is printed over its cover overlaps; the CD cases lay
    // their slots side by side. The sticky label has no slot 2 of its own and is left out.
    void catalogueOverlaps()
    {
        int overlapping = 0;
        for (const QString& entry : CoverCatalogue::entries()) {
            const CoverType* type = CoverCatalogue::find(entry);
            if (!type || entry == QLatin1String(CoverCatalogue::StickyLabel))
                continue;
            // Overlap is expected exactly for DVD-family entries, and each of them adds one to the
            // count checked below.
            const bool expected = type->family == CoverFamily::DVD;
            QVERIFY2(ExportChoice::slotsOverlap(layoutOf(entry)) == expected, qPrintable(entry));
            overlapping += expected;
        }
        // Pins the number of DVD-family entries in the catalogue, so adding or dropping an
        // overlapping case shows up here.
        QCOMPARE(overlapping, 20);
    }

    void preselected_data()
    {
        QTest::addColumn<CoverLayout>("layout");
        QTest::addColumn<bool>("picture1");
        QTest::addColumn<bool>("picture2");
        QTest::addColumn<ExportChoice::Pages>("expected");
        const auto both = ExportChoice::BothOnOneSheet;
        const auto perSlot = ExportChoice::PagePerSlot;
        QTest::newRow("Blu-ray") << layoutOf("Blu-Ray Amaray") << true << true << perSlot;
        QTest::newRow("HD DVD") << layoutOf("HD DVD Case (Amaray)(High Definition)") << true << true << perSlot;
        QTest::newRow("mini DVD") << layoutOf("Mini DVD 8cm Single Case {0090}") << true << true << perSlot;
        QTest::newRow("CD front and back") << layoutOf("CD Jewel Case Front/Back") << true << true << both;
        QTest::newRow("sleeve panels share an edge strip") << layoutOf("HM Paper/Card Sleeve") << true << true << both;
        // With no pictures, the preselection still follows the layout: a DVD case gets one page
        // per slot.
        QTest::newRow("no pictures yet") << layoutOf("DVD Normal {0005}") << false << false << perSlot;
        QTest::newRow("only the cover") << layoutOf("DVD Normal {0005}") << true << false << ExportChoice::Slot1;
        QTest::newRow("only the back") << layoutOf("CD Jewel Case Front/Back") << false << true << ExportChoice::Slot2;
        // Slot 1 spans 0 to 10 on both axes and slot 2 starts at 10,10, so they share only a
        // corner point, which does not count as overlap.
        QTest::newRow("corner touch")
            << CoverLayout{{"0", "0", "10", "10"}, {"10", "10", "5", "5"}, Orientation::Portrait, ""}
                << true << true << both;
        // Slot 2 covers 2 to 5 on both axes, wholly inside slot 1's 1 to 21 by 1 to 16, so the
        // slots overlap.
        QTest::newRow("template slot inside slot")
            << CoverLayout{{"1", "1", "20", "15"}, {"2", "2", "3", "3"}, Orientation::Landscape, ""}
                << true << true << perSlot;
        // A zero-size slot 2 overlaps nothing, even though its corner lies inside slot 1.
        QTest::newRow("empty slot 2")
            << CoverLayout{{"1", "1", "20", "15"}, {"2", "2", "0", "0"}, Orientation::Landscape, ""}
                << true << true << both;
        // One unparseable size makes the pair count as not overlapping, so both go on one sheet.
        QTest::newRow("geometry that does not parse")
            << CoverLayout{{"1", "1", "20", "x"}, {"2", "2", "3", "3"}, Orientation::Landscape, ""}
                << true << true << both;
        // A negative size extends back from the origin: slot 1 covers 2 to 12, and slot 2's 3 to 7
        // lies inside it.
        QTest::newRow("negative size laid the other way")
            << CoverLayout{{"12", "12", "-10", "-10"}, {"3", "3", "4", "4"}, Orientation::Portrait, ""}
                << true << true << perSlot;
    }
    void preselected()
    {
        QFETCH(CoverLayout, layout);
        QFETCH(bool, picture1);
        QFETCH(bool, picture2);
        QFETCH(ExportChoice::Pages, expected);
        QCOMPARE(ExportChoice::preselected(layout, picture1, picture2), expected);
        // Whatever is preselected must be enabled in the question.
        QVERIFY(ExportChoice::offered(expected, picture1, picture2));
    }

    void offered_data()
    {
        QTest::addColumn<bool>("picture1");
        QTest::addColumn<bool>("picture2");
        QTest::addColumn<QList<bool>>("expected"); // slot 1, slot 2, both, per slot
        QTest::newRow("both pictures") << true << true << QList<bool>{true, true, true, true};
        QTest::newRow("slot 1 only") << true << false << QList<bool>{true, false, false, false};
        QTest::newRow("slot 2 only") << false << true << QList<bool>{false, true, false, false};
        // With no pictures, nothing is disabled; the export reports what is missing instead.
        QTest::newRow("none: the export says what is missing") << false << false << QList<bool>{true, true, true, true};
    }
    void offered()
    {
        QFETCH(bool, picture1);
        QFETCH(bool, picture2);
        QFETCH(QList<bool>, expected);
        // The order must match the expected columns: slot 1, slot 2, both, per slot.
        const QList<ExportChoice::Pages> all{ExportChoice::Slot1, ExportChoice::Slot2, ExportChoice::BothOnOneSheet,
                                             ExportChoice::PagePerSlot};
        for (int i = 0; i < all.size(); ++i)
            QCOMPARE(ExportChoice::offered(all.at(i), picture1, picture2), expected.at(i));
    }
};

QTEST_GUILESS_MAIN(tst_ExportChoice)
#include "tst_ExportChoice.moc"
