/*
 * Checks CoverCatalogue, the fixed list of cover types behind the cover combo box, and the helpers
 * that place on-screen controls around the picture slots. find maps an exact entry string to a
 * CoverType or null. A type carries its family, captions, on-screen arrangement, and sleeve and
 * frame flags, and its writeGeometry fills a CoverLayout with two slots of length text, an
 * orientation and a TName, leaving alone any field it does not own. The buttonRow, printBothRect,
 * spineGuideRect, spineGuideVisible and familyNamed helpers are functions of plain rectangles,
 * sizes and text, checked against worked pixel values. The anonymous-namespace helpers supply
 * expected arrangements, prefilled layouts and the orientation codes used in the geometry column.
 */
#include "catalogue/CoverCatalogue.h"

#include <QtTest>

using namespace tessaly;

// Registers CoverFamily with Qt's meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(tessaly::CoverFamily)

namespace {

// Marks a geometry cell the type must not write. The test then expects the prefilled "stale" text
// to survive in that field.
const QString Unchanged = QStringLiteral("unchanged");

// The six screen arrangements: Image1, Image2, divider x.
ScreenArrangement arrangement(const QString& name)
{
    // Expected arrangements keyed by a short name that several types share. Each value holds the
    // first image rectangle, the second image rectangle and the divider's x coordinate. The table
    // is static, so it is built once.
    static const QHash<QString, ScreenArrangement> table{
        {"DVD", {QRect(24, 144, 241, 177), QRect(400, 144, 121, 177), 328}},
        {"small DVD", {QRect(24, 160, 241, 145), QRect(400, 160, 121, 145), 328}},
        {"VHS", {QRect(24, 144, 241, 177), QRect(360, 144, 169, 33), 310}},
        {"CD front/back", {QRect(28, 144, 177, 177), QRect(328, 144, 193, 177), 264}},
        {"CD double-front", {QRect(28, 144, 177, 177), QRect(346, 144, 177, 177), 275}},
        {"square pair", {QRect(28, 144, 177, 177), QRect(328, 144, 177, 177), 264}},
    };
    // An unknown name yields a default-constructed ScreenArrangement from QHash::value.
    return table.value(name);
}

CoverLayout filledWith(const QString& text)
{
    // Puts the same text in all eight slot fields and in TName, with Portrait orientation, so that
    // after writeGeometry any field still holding this text was not written.
    return {{text, text, text, text}, {text, text, text, text}, Orientation::Portrait, text};
}

QString orientationCode(Orientation orientation)
{
    // Encodes orientation the way the geometry column expects it: "1" for portrait and "2" for
    // landscape.
    return orientation == Orientation::Portrait ? QStringLiteral("1") : QStringLiteral("2");
}

} // namespace

class tst_CoverCatalogue : public QObject {
    Q_OBJECT
private slots:
    void entriesInComboOrder()
    {
        // The expected combo list in display order. Each "-" is a separator, not a type.
        const QStringList expected{
            "Blu-Ray Amaray",
            "-",
            "DVD Normal {0005}",
            "DVD Amaray (0058-0062)",
            "DVD Normal Double {0017}",
            "DVD Case Inserts {PA 6029}",
            "DVD 3 Way {0029}",
            "DVD 4 Way {0022}",
            "DVD 6 Way {0040}",
            "DVD 8 Way {0063}",
            "DVD 10 Way {0064}",
            "DVD Single ThinCase {0041}",
            "DVD Double ThinCase {0042}",
            "DVD Small Slimline {0049}",
            "DVD Small Double Slimline {0050}",
            "Mini DVD 8cm Single Case {0090}",
            "Mini DVD 8cm Single Case {0091}",
            "DVD Green {0026}",
            "DVD Blue {0051}",
            "-",
            "HD DVD Case (Amaray)(High Definition)",
            "-",
            "HM Paper/Card Sleeve",
            "-",
            "CD Jewel Case Front/Back",
            "CD Jewel Case Front x2",
            "-",
            "CD/DVD Sticky Label (Off Set)",
            "-",
            "VHS Standard Size",
        };
        // The order and count must match exactly, and find must return a type for every entry
        // except the separators.
        QCOMPARE(CoverCatalogue::entries(), expected);
        for (const QString& entry : expected)
            QCOMPARE(CoverCatalogue::find(entry) != nullptr, entry != "-");
    }

    void coverType_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("arrangementName");
        QTest::addColumn<QString>("caption1");
        QTest::addColumn<QString>("caption2");
        // x1 y1 w1 h1 x2 y2 w2 h2 Orient TName
        QTest::addColumn<QStringList>("geometry");

        // The doubled backslash in the source is one literal backslash character in the caption.
        const QString dvd1 = "DVD Front\\Back Cover";
        const QString dvd2 = "DVD Inlay";
        // The row's data tag is the catalogue entry itself; coverType reads it back with
        // QTest::currentDataTag.
        auto row = [](const char* entry, const char* family, const char* arr, const QString& c1, const QString& c2,
                      const QStringList& geometry) {
            QTest::newRow(entry) << QString(family) << QString(arr) << c1 << c2 << geometry;
        };
        row("Blu-Ray Amaray", "DVD", "DVD", "Blu-Ray Front\\Back Cover", "Blu-Ray Inlay",
            {"0.4", "1.0", "27.1", "14.9", "4.1", "3.1", "11.7", "14.5", "2", "Blu-Ray Amaray By Tessaly v2"});
        row("DVD Normal {0005}", "DVD", "DVD", dvd1, dvd2,
            {"0.4", "1.0", "27.5", "18.3", "4.1", "3.1", "12.3", "18.4", "2", "Standard DVD Cover By Tessaly v2"});
        row("DVD Amaray (0058-0062)", "DVD", "DVD", dvd1, dvd2,
            {"0.4", "1.0", "27.4", "18.3", "4.1", "3.1", "12.3", "18.4", "2", "DVD Amaray By Tessaly v2"});
        row("DVD Normal Double {0017}", "DVD", "DVD", dvd1, dvd2,
            {"0.4", "1.0", "27.4", "18.3", "4.1", "3.1", "12.3", "18.4", "2",
             "Standard Double DVD Cover By Tessaly v2"});
        // The TName keeps its leading spaces and is compared verbatim.
        row("DVD Case Inserts {PA 6029}", "DVD", "DVD", dvd1, dvd2,
            {"1.4", "1.3", "27.3", "18.5", "4.1", "3.1", "12.3", "18.4", "2",
             "             ATLAS DVD Insert(DVDINS) By Tessaly v2"});
        row("DVD 3 Way {0029}", "DVD", "DVD", dvd1, dvd2,
            {"0.4", "1.0", "27.4", "18.3", "4.1", "3.1", "12.3", "18.4", "2", "3 Way DVD Cover By Tessaly v2"});
        row("DVD 4 Way {0022}", "DVD", "DVD", dvd1, dvd2,
            {"0.4", "1.0", "27.4", "18.3", "4.1", "3.1", "12.3", "18.4", "2", "4 Way DVD Cover By Tessaly v2"});
        row("DVD 6 Way {0040}", "DVD", "DVD", dvd1, dvd2,
            {"0.4", "1.0", "28.6", "18.3", "4.1", "3.1", "12.3", "18.4", "2", "6 Way DVD Cover By Tessaly v2"});
        row("DVD 8 Way {0063}", "DVD", "DVD", dvd1, dvd2,
            {"0.4", "1.0", "28.8", "18.3", "4.1", "3.1", "12.3", "18.4", "2", "8 Way DVD Cover By Tessaly v2"});
        row("DVD 10 Way {0064}", "DVD", "DVD", dvd1, dvd2,
            {"0.3", "1.0", "29.1", "18.3", "4.1", "3.1", "12.3", "18.4", "2", "10 Way DVD Cover By Tessaly v2"});
        row("DVD Single ThinCase {0041}", "DVD", "DVD", dvd1, dvd2,
            {"1.0", "1.0", "26.7", "18.3", "4.1", "3.1", "12.2", "18.6", "2", "Single ThinCase DVD By Tessaly v2"});
        row("DVD Double ThinCase {0042}", "DVD", "DVD", dvd1, dvd2,
            {"1.0", "1.0", "26.7", "18.3", "4.1", "3.1", "12.2", "18.6", "2", "Double ThinCase DVD By Tessaly v2"});
        row("DVD Small Slimline {0049}", "DVD", "small DVD", dvd1, dvd2,
            {"1.0", "1.0", "24.8", "13.6", "4.1", "3.1", "10.8", "13.8", "2", "Small Slimline DVD By Tessaly v2"});
        row("DVD Small Double Slimline {0050}", "DVD", "small DVD", dvd1, dvd2,
            {"1.0", "1.0", "24.8", "13.6", "4.1", "3.1", "10.8", "13.8", "2", "S\\Double Slimline DVD By Tessaly v2"});
        // This entry and the next share identical data; miniDvdTwinsAlike checks that they really
        // are two separate types.
        row("Mini DVD 8cm Single Case {0090}", "DVD", "small DVD", dvd1, dvd2,
            {"1.5", "4.2", "17.9", "12.0", "4.1", "4.1", "8.1", "11.9", "2", "8cm Mini DVD Case By Tessaly v2"});
        row("Mini DVD 8cm Single Case {0091}", "DVD", "small DVD", dvd1, dvd2,
            {"1.5", "4.2", "17.9", "12.0", "4.1", "4.1", "8.1", "11.9", "2", "8cm Mini DVD Case By Tessaly v2"});
        row("DVD Green {0026}", "DVD", "DVD", dvd1, dvd2,
            {"0.4", "1.0", "27.3", "18.3", "4.1", "3.1", "12.3", "18.4", "2", "DVD Console Green Cover By Tessaly v2"});
        row("DVD Blue {0051}", "DVD", "DVD", dvd1, dvd2,
            {"0.4", "1.0", "27.3", "18.3", "4.1", "3.1", "12.3", "18.4", "2", "DVD Console Blue Cover By Tessaly v2"});
        row("HD DVD Case (Amaray)(High Definition)", "DVD", "DVD", "HD Amaray Front\\Back Cover", "HD Amaray Inlay",
            {"0.4", "1.0", "27.1", "14.9", "4.1", "3.1", "11.7", "14.5", "2", "HD DVD Case (Amaray) By Tessaly v2"});
        // The sleeve belongs to the CD family and uses the square-pair arrangement.
        row("HM Paper/Card Sleeve", "CD", "square pair", "Homemade Paper/card Case Front",
            "Homemade Paper/Card Case Back",
            {"2.8", "4.5", "12.3", "12.1", "15.0", "4.5", "12.3", "12.1", "2", "HM Paper Sleeve By Tessaly v2"});
        // The two CD jewel-case types write orientation "1" (portrait), while the DVD-family rows
        // write "2".
        row("CD Jewel Case Front/Back", "CD", "CD front/back", "CD Jewel Case Front", "CD Jewel Case Back With Sides",
            {"4.6", "2.1", "12.1", "12.1", "3.1", "15.5", "15.1", "11.8", "1", "CD Case Front/Back By Tessaly v2"});
        row("CD Jewel Case Front x2", "CD", "CD double-front", "CD Jewel Case Front", "CD Jewel Case Front #2",
            {"4.6", "2.1", "12.1", "12.1", "4.6", "15.5", "12.1", "12.1", "1", "CD Case 2x Front By Tessaly v2"});
        // The sticky label writes slot 1, orientation and TName only; its slot 2 fields stay as
        // they were. Its lengths are written as "12" without a decimal point, and the expected
        // text must match exactly.
        row("CD/DVD Sticky Label (Off Set)", "CD", "square pair", "Top Label", "Bottom Label",
            {"1.2", "0.4", "12", "12", Unchanged, Unchanged, Unchanged, Unchanged, "1",
             "CD/DVD Sticky Label(offset) By Tessaly v2"});
        // The VHS type belongs to the DVD family. Its second slot is a spine strip 2.0 high.
        row("VHS Standard Size", "DVD", "VHS", "VHS Standard Front\\Back Cover", "VHS Spine",
            {"0.4", "1.0", "25.7", "19.7", "0.4", "1.0", "14.9", "2.0", "2", "VHS Cover (Standard) By Tessaly v2"});
    }
    void coverType()
    {
        QFETCH(QString, family);
        QFETCH(QString, arrangementName);
        QFETCH(QString, caption1);
        QFETCH(QString, caption2);
        QFETCH(QStringList, geometry);
        // The entry is recovered from the row's data tag rather than from a column.
        const QString entry = QString::fromUtf8(QTest::currentDataTag());

        const CoverType* type = CoverCatalogue::find(entry);
        QVERIFY(type);
        QCOMPARE(type->entry, entry);
        QCOMPARE(CoverCatalogue::familyName(type->family), family);
        // familyName and familyNamed must round-trip for every type.
        QCOMPARE(CoverCatalogue::familyNamed(family), type->family);
        // Only the sleeve is one folded sheet, and only the label, printed to its edge, has no box.
        QCOMPARE(type->paperSleeve, entry == QLatin1String("HM Paper/Card Sleeve"));
        // Only the entry named by the StickyLabel constant is unframed.
        QCOMPARE(type->framed, entry != QLatin1String(CoverCatalogue::StickyLabel));
        QCOMPARE(type->caption1, caption1);
        QCOMPARE(type->caption2, caption2);
        const ScreenArrangement expected = arrangement(arrangementName);
        QCOMPARE(type->arrangement.image1, expected.image1);
        QCOMPARE(type->arrangement.image2, expected.image2);
        QCOMPARE(type->arrangement.dividerX, expected.dividerX);

        // Written over a layout full of stale text: every field the type owns is replaced,
        // the ones it does not own stay.
        CoverLayout layout = filledWith("stale");
        // writeGeometry is called on a const CoverType and changes only the layout passed to it.
        type->writeGeometry(layout);
        const QString stale = "stale";
        // The pointer order matches the geometry columns x1 y1 w1 h1 x2 y2 w2 h2, so the same
        // index refers to the same field in both.
        const LengthText* lengths[] = {&layout.slot1.x, &layout.slot1.y, &layout.slot1.w, &layout.slot1.h,
                                       &layout.slot2.x, &layout.slot2.y, &layout.slot2.w, &layout.slot2.h};
        QStringList written;
        for (const LengthText* length : lengths)
            written << length->text();
        // The last two columns are the orientation code and TName.
        written << orientationCode(layout.orientation) << layout.TName;
        for (int i = 0; i < geometry.size(); ++i)
            QCOMPARE(written.at(i), geometry.at(i) == Unchanged ? stale : geometry.at(i));

        // Whatever is written must be readable when printing.
        for (int i = 0; i < 8; ++i) {
            // Only the eight length columns are checked here; the orientation code and TName
            // columns are not lengths.
            if (geometry.at(i) != Unchanged)
                QVERIFY(lengths[i]->value() > Length());
        }
    }

    void twentyFourTypes()
    {
        int types = 0;
        for (const QString& entry : CoverCatalogue::entries())
            types += CoverCatalogue::find(entry) ? 1 : 0;
        // 30 combo entries minus 6 separators leaves 24 types.
        QCOMPARE(types, 24);
    }

    void notAnEntry_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("separator") << "-";
        // Lookup is by exact string. Any change in case or spacing, extra text, or a separator
        // misses.
        QTest::newRow("start text") << "DVD Normal {ST 0005}";
        QTest::newRow("empty") << "";
        QTest::newRow("other case") << "dvd normal {0005}";
        QTest::newRow("trailing space") << "DVD Normal {0005} ";
        QTest::newRow("leading space") << " VHS Standard Size";
        QTest::newRow("double space") << "VHS Standard  Size";
        QTest::newRow("typed") << "my own case";
    }
    void notAnEntry()
    {
        QFETCH(QString, text);
        QCOMPARE(CoverCatalogue::find(text), nullptr);
    }

    void stickyLabelKeepsSlot2()
    {
        CoverLayout layout;
        // The VHS type sets slot 2 to its spine values first. The sticky label then writes only
        // slot 1, orientation and TName, so the expected layout combines the two types.
        CoverCatalogue::find("VHS Standard Size")->writeGeometry(layout);
        CoverCatalogue::find(CoverCatalogue::StickyLabel)->writeGeometry(layout);
        const CoverLayout expected{{"1.2", "0.4", "12", "12"}, {"0.4", "1.0", "14.9", "2.0"}, Orientation::Portrait,
                                   "CD/DVD Sticky Label(offset) By Tessaly v2"};
        // Compares whole layouts with CoverLayout's equality operator.
        QCOMPARE(layout, expected);
    }

    void landscapeAfterCd_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("front/back") << "CD Jewel Case Front/Back";
        QTest::newRow("front x2") << "CD Jewel Case Front x2";
        QTest::newRow("sticky label") << "CD/DVD Sticky Label (Off Set)";
    }
    void landscapeAfterCd()
    {
        QFETCH(QString, before);
        CoverLayout layout;
        // A CD type first leaves the layout portrait. The following DVD type must turn it back to
        // landscape, so orientation is written every time and not only when it changes.
        CoverCatalogue::find(before)->writeGeometry(layout);
        QCOMPARE(layout.orientation, Orientation::Portrait);
        CoverCatalogue::find("DVD Single ThinCase {0041}")->writeGeometry(layout);
        QCOMPARE(layout.orientation, Orientation::Landscape);
    }

    void miniDvdTwinsAlike()
    {
        const CoverType* a = CoverCatalogue::find("Mini DVD 8cm Single Case {0090}");
        const CoverType* b = CoverCatalogue::find("Mini DVD 8cm Single Case {0091}");
        // Two distinct type objects are required, not one type reached by two names.
        QVERIFY(a && b && a != b);
        QCOMPARE(a->family, b->family);
        QCOMPARE(a->caption1, b->caption1);
        QCOMPARE(a->caption2, b->caption2);
        QCOMPARE(a->arrangement.image1, b->arrangement.image1);
        QCOMPARE(a->arrangement.image2, b->arrangement.image2);
        QCOMPARE(a->arrangement.dividerX, b->arrangement.dividerX);
        // The two layouts are prefilled with different text, so equality afterwards proves every
        // field was overwritten and overwritten alike.
        CoverLayout la = filledWith("x");
        CoverLayout lb = filledWith("y");
        a->writeGeometry(la);
        b->writeGeometry(lb);
        QCOMPARE(la, lb);
    }

    void buttonRow_data()
    {
        QTest::addColumn<QRect>("image");
        QTest::addColumn<QSize>("printSize");
        QTest::addColumn<QRect>("settings");
        QTest::addColumn<QRect>("inspect");
        QTest::addColumn<QRect>("print");
        // print1 is for first slots and print2 for second slots; settings and inspect are always
        // 41 × 33.
        const QSize print1(33, 33);
        const QSize print2(41, 33);
        // Picture bottom edge 144 + 177 = 321; 33-pixel buttons start 7 below it.
        QTest::newRow("DVD slot 1") << QRect(24, 144, 241, 177) << print1 << QRect(24, 328, 41, 33)
                                    << QRect(65, 328, 41, 33) << QRect(232, 328, 33, 33);
        // The settings button starts at the image's left edge and inspect follows it, at 400 + 41
        // = 441. Right-aligning print to the image (521 − 41 = 480) would overlap inspect, which
        // ends at 482, so print starts at 482 instead.
        QTest::newRow("DVD slot 2") << QRect(400, 144, 121, 177) << print2 << QRect(400, 328, 41, 33)
                                    << QRect(441, 328, 41, 33) << QRect(482, 328, 41, 33); // not over inspect
        // The picture bottom is 160 + 145 = 305, so the buttons sit at 305 + 7 = 312. Print ends
        // flush with the image's right edge at 265.
        QTest::newRow("small DVD slot 1") << QRect(24, 160, 241, 145) << print1 << QRect(24, 312, 41, 33)
                                          << QRect(65, 312, 41, 33) << QRect(232, 312, 33, 33);
        // The spine's bottom is 144 + 33 = 177, so the buttons start at 184. Print right-aligns to
        // 529 − 41 = 488, clear of inspect's end at 442.
        QTest::newRow("VHS spine slot") << QRect(360, 144, 169, 33) << print2 << QRect(360, 184, 41, 33)
                                        << QRect(401, 184, 41, 33) << QRect(488, 184, 41, 33);
        // Here 346 + 177 − 41 = 482, already past inspect's end at 428, so plain right alignment
        // applies.
        QTest::newRow("CD double-front slot 2") << QRect(346, 144, 177, 177) << print2 << QRect(346, 328, 41, 33)
                                                << QRect(387, 328, 41, 33) << QRect(482, 328, 41, 33);
        // A taller button hangs lower by its extra height.
        QTest::newRow("taller print button") << QRect(24, 144, 241, 177) << QSize(33, 40) << QRect(24, 328, 41, 33)
                                             << QRect(65, 328, 41, 33) << QRect(232, 335, 33, 40);
    }
    void buttonRow()
    {
        QFETCH(QRect, image);
        QFETCH(QSize, printSize);
        QFETCH(QRect, settings);
        QFETCH(QRect, inspect);
        QFETCH(QRect, print);
        // Only the print button's size varies between rows.
        const SlotButtonRow row = CoverCatalogue::buttonRow(image, QSize(41, 33), QSize(41, 33), printSize);
        QCOMPARE(row.settings, settings);
        QCOMPARE(row.inspect, inspect);
        QCOMPARE(row.print, print);
    }

    void printBoth_data()
    {
        QTest::addColumn<QString>("arrangementName");
        QTest::addColumn<QRect>("expected");
        // 65 wide: 32 columns either side of the divider's column.
        QTest::newRow("DVD") << "DVD" << QRect(296, 264, 65, 57);
        // The button is centred on the divider, at x = dividerX − 32, and its bottom aligns with
        // the first image's bottom. For small DVD: 328 − 32 = 296 and 160 + 145 − 57 = 248.
        QTest::newRow("small DVD") << "small DVD" << QRect(296, 248, 65, 57);
        QTest::newRow("VHS") << "VHS" << QRect(278, 264, 65, 57);
        QTest::newRow("CD front/back") << "CD front/back" << QRect(232, 264, 65, 57);
        // Here 275 − 32 = 243, and the bottom 144 + 177 gives y = 321 − 57 = 264.
        QTest::newRow("CD double-front") << "CD double-front" << QRect(243, 264, 65, 57);
    }
    void printBoth()
    {
        QFETCH(QString, arrangementName);
        QFETCH(QRect, expected);
        const ScreenArrangement a = arrangement(arrangementName);
        QCOMPARE(CoverCatalogue::printBothRect(a.dividerX, QSize(65, 57), a.image1), expected);
    }

    void spineGuideRect_data()
    {
        QTest::addColumn<QRect>("image1");
        QTest::addColumn<QRect>("expected");
        // 24 + 241 / 2 − 15 / 2 = 137 exactly.
        QTest::newRow("DVD") << QRect(24, 144, 241, 177) << QRect(137, 144, 15, 177);
        QTest::newRow("small DVD") << QRect(24, 160, 241, 145) << QRect(137, 160, 15, 145);
        // 28 + 88.5 − 7.5 = 109.
        QTest::newRow("CD") << QRect(28, 144, 177, 177) << QRect(109, 144, 15, 177);
    }
    void spineGuideRect()
    {
        QFETCH(QRect, image1);
        QFETCH(QRect, expected);
        // The 15-pixel guide is centred on image1, with x = left + width / 2 − 15 / 2, and it
        // takes image1's top and height.
        QCOMPARE(CoverCatalogue::spineGuideRect(image1), expected);
    }

    void spineGuideVisible_data()
    {
        QTest::addColumn<CoverFamily>("family");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("expected");
        // Per the rows, CD always hides the guide, even with the setting on. For the DVD family,
        // "1" or an empty setting shows it, "0" leaves the current state, and "yes" with the guide
        // hidden leaves it hidden.
        const CoverFamily cd = CoverFamily::CD, dvd = CoverFamily::DVD;
        QTest::newRow("CD hides although on") << cd << "1" << true << false;
        QTest::newRow("CD hides with empty") << cd << "" << true << false;
        QTest::newRow("CD stays hidden") << cd << "0" << false << false;
        QTest::newRow("DVD on shows") << dvd << "1" << false << true;
        QTest::newRow("DVD empty shows") << dvd << "" << false << true;
        QTest::newRow("DVD off keeps hidden") << dvd << "0" << false << false;
        QTest::newRow("DVD off keeps shown") << dvd << "0" << true << true;
        QTest::newRow("DVD other keeps hidden") << dvd << "yes" << false << false;
    }
    void spineGuideVisible()
    {
        QFETCH(CoverFamily, family);
        QFETCH(QString, setting);
        QFETCH(bool, current);
        QFETCH(bool, expected);
        QCOMPARE(CoverCatalogue::spineGuideVisible(family, setting, current), expected);
    }

    // The main window's DType label names the family; any text but "CD" names the DVD.
    void familyNamed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<CoverFamily>("family");
        QTest::newRow("CD") << "CD" << CoverFamily::CD;
        QTest::newRow("DVD") << "DVD" << CoverFamily::DVD;
        // Only the exact text "CD" gives the CD family; anything else, including "cd", "-" and
        // empty text, gives DVD.
        QTest::newRow("unset") << "-" << CoverFamily::DVD;
        QTest::newRow("empty") << "" << CoverFamily::DVD;
        QTest::newRow("other case") << "cd" << CoverFamily::DVD;
    }
    void familyNamed()
    {
        QFETCH(QString, name);
        QFETCH(CoverFamily, family);
        QCOMPARE(CoverCatalogue::familyNamed(name), family);
    }

    void spineGuideAcrossTypes()
    {
        // A CD type with the guide on, then a DVD type with it off: it stays hidden.
        bool visible = true;
        // Each call feeds the previous result back as the current state, as switching between
        // types would. The QuickCd and QuickDvd constants must name entries of the CD and DVD
        // families.
        visible = CoverCatalogue::spineGuideVisible(CoverCatalogue::find(CoverCatalogue::QuickCd)->family, "1", visible);
        QVERIFY(!visible);
        visible = CoverCatalogue::spineGuideVisible(CoverCatalogue::find(CoverCatalogue::QuickDvd)->family, "0", visible);
        QVERIFY(!visible);
        // VHS counts as DVD.
        visible = CoverCatalogue::spineGuideVisible(CoverCatalogue::find("VHS Standard Size")->family, "1", visible);
        // With the setting "1", a DVD-family type shows the guide again even after it was hidden.
        QVERIFY(visible);
    }
};

// Runs the catalogue tests under a non-GUI application object; the rectangles and sizes need no
// widgets.
QTEST_GUILESS_MAIN(tst_CoverCatalogue)
#include "tst_CoverCatalogue.moc"
