/*
 * Tests CoverPrinter, which places a cover's two slot pictures on a sheet and prints them, exports
 * them to PDF, or prints one slot alone, reporting to a PrintObserver and keeping a printed
 * counter in settings. Most cases print into a PDF-backed QtPrinter, rasterise the file and
 * measure the bounding box of each picture's colour in centimetres against the catalogue geometry.
 * Window records each status, job start and finish, copies notice and counter caption, and
 * Settings records every read and write, so a test checks what was drawn, what the job reported
 * and what it stored. The queue cases go through the real CUPS PDF queue.
 */
#include "PageRaster.h"
#include "RecordingSettings.h"
#include "TestSupport.h"
#include "catalogue/CoverCatalogue.h"
#include "print/CoverPrinter.h"
#include "print/QtPrinter.h"

#include <QDir>
#include <QHash>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

namespace {

// Rasterising resolution for most checks. One pixel is 0.254 mm, which limits how closely a
// measured box can match.
constexpr int Dpi = 100;
// Pure red and pure blue, so test::near can tell the front picture from the back on the same page.
const QColor Front = Qt::red;
const QColor Back = Qt::blue;

// A small solid picture. The measured boxes match the slot sizes, not 48 × 36 pixels, so the
// picture is scaled to its slot.
QImage solid(QColor colour)
{
    QImage image(48, 36, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Geometry of the catalogue's cover types, as the catalogue table gives it.
CoverLayout layoutOf(const QString& type)
{
    // Each slot is x, y, width and height as strings in centimetres, followed by the sheet
    // orientation and the title line. For example, the CD front 4.6, 2.1, 12.1, 12.1 covers 4.6 to
    // 16.7 across.
    const Orientation portrait = Orientation::Portrait, landscape = Orientation::Landscape;
    if (type == "DVD Normal {0005}")
        return {{"0.4", "1.0", "27.5", "18.3"}, {"4.1", "3.1", "12.3", "18.4"}, landscape,
                "Standard DVD Cover By Tessaly v2"};
    if (type == "CD Jewel Case Front/Back")
        return {{"4.6", "2.1", "12.1", "12.1"}, {"3.1", "15.5", "15.1", "11.8"}, portrait,
                "CD Case Front/Back By Tessaly v2"};
    if (type == "HM Paper/Card Sleeve")
        return {{"2.8", "4.5", "12.3", "12.1"}, {"15.0", "4.5", "12.3", "12.1"}, landscape,
                "HM Paper Sleeve By Tessaly v2"};
    if (type == "VHS Standard Size")
        return {{"0.4", "1.0", "25.7", "19.7"}, {"0.4", "1.0", "14.9", "2.0"}, landscape,
                "VHS Cover (Standard) By Tessaly v2"};
    // The sticky label keeps slot 2 from the type before it, here VHS.
    if (type == "CD/DVD Sticky Label (Off Set)")
        return {{"1.2", "0.4", "12", "12"}, {"0.4", "1.0", "14.9", "2.0"}, portrait,
                "CD/DVD Sticky Label(offset) By Tessaly v2"};
    // Any other type gives a default-constructed layout.
    return {};
}

// Stands in for the main window: records what printing shows.
struct Window : PrintObserver {
    // Every text passed to showStatus, in order, so tests can check the last one or the whole
    // sequence.
    QStringList statuses;
    // The counts passed to copiesAssumed, as text. It stays empty when the typed copies were used
    // as they were.
    QStringList copiesTexts;
    QStringList jobs; // "started 1", then "sent 1" or "failed 1"; "both" for both slots
    QStringList counterCaptions;

    void showStatus(const QString& text) override { statuses << text; }
    void copiesAssumed(int copies) override { copiesTexts << QString::number(copies); }
    void jobStarted(PrintJob job) override { jobs << "started " + name(job); }
    void jobFinished(PrintJob job, bool sent) override { jobs << (sent ? "sent " : "failed ") + name(job); }
    // Slot1 and Slot2 are named "1" and "2". Any other job, such as both slots, is named "both".
    static QString name(PrintJob job) { return job == PrintJob::Slot1 ? "1" : job == PrintJob::Slot2 ? "2" : "both"; }
    void setCounterCaption(const QString& text) override { counterCaptions << text; }
};

// Settings.ini as far as printing reads it.
struct Settings : test::RecordingSettings {
    // PrintedToDate is left out, so counter tests can check the very first print. Tests that need
    // a stored count set it themselves.
    Settings()
        : RecordingSettings({{"PrintQuality", "-3"}, {"PrintInB/W", "0"}})
    {
    }
};

CoverPrinter::Input input(const QString& type, const QString& copies = "1")
{
    // The sticky label counts one slot; every other type here counts two.
    const int slotCount = type == "CD/DVD Sticky Label (Off Set)" ? 1 : 2;
    // copies must be text that CopyCount accepts, because the optional is dereferenced unchecked.
    // The sleeve flag is set only for the HM sleeve.
    return {solid(Front), solid(Back), "Front Caption", "Back Caption", layoutOf(type), *CopyCount::fromText(copies),
            type == "HM Paper/Card Sleeve", slotCount};
}

using Slot = int; // 1, 2, or 0 for PrintBoth

void run(CoverPrinter& printer, Slot slot, const CoverPrinter::Input& in)
{
    // Slot 0 stands for both slots. Any other value is passed to PrintSlot as the slot number.
    if (slot == 0)
        printer.PrintBothSlots(in);
    else
        printer.PrintSlot(slot, in);
}

// Sizes of the two sheet orientations in centimetres.
const QSizeF Landscape(29.7, 21.0);
// Portrait A4 in centimetres. Landscape above is the same sheet turned.
const QSizeF Portrait(21.0, 29.7);

// Builds a rectangle from its four edges, as the expected boxes are given. For example, edges(4.6,
// 2.1, 16.7, 14.2) is the 12.1 cm square at 4.6, 2.1.
QRectF edges(double left, double top, double right, double bottom)
{
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QString uniqueDocName(const char* what)
{
    static int serial = 0;
    // The process id and a serial make every job title distinct, so waitForCupsOutput finds this
    // job's file and no other.
    return QStringLiteral("tstCoverPrinter_%1_%2_%3").arg(what).arg(QCoreApplication::applicationPid()).arg(++serial);
}

} // namespace

class tst_CoverPrinter : public QObject {
    Q_OBJECT
private slots:
    // The both-slots page, exported as PDF, puts each picture at its catalogue position measured
    // from the sheet's edges; where slot 2 covers slot 1 only the visible part of slot 1 counts.
    void exportedPage_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QSizeF>("sheet");
        QTest::addColumn<QRectF>("front");
        QTest::addColumn<QRectF>("back");
        // The DVD cover at 0.4, 1.0, 27.5 × 18.3, ends at 27.9, 19.3. The inlay starts at 3.1 with
        // 18.4 cm height, so it would reach 21.5 and is cut at the landscape sheet's 21.0.
        QTest::newRow("DVD, inlay over the cover, cut by the sheet")
            << "DVD Normal {0005}" << Landscape << edges(0.4, 1.0, 27.9, 19.3) << edges(4.1, 3.1, 16.4, 21.0);
        QTest::newRow("CD front and back on one portrait page")
            << "CD Jewel Case Front/Back" << Portrait << edges(4.6, 2.1, 16.7, 14.2) << edges(3.1, 15.5, 18.2, 27.3);
        QTest::newRow("paper sleeve panels")
            << "HM Paper/Card Sleeve" << Landscape << edges(2.8, 4.5, 15.0, 16.6) << edges(15.0, 4.5, 27.3, 16.6);
        // The VHS spine, 14.9 × 2.0, lies over the cover's top-left corner. The cover's box still
        // spans its full 25.7 × 19.7 because it extends past the spine.
        QTest::newRow("VHS spine over the cover")
            << "VHS Standard Size" << Landscape << edges(0.4, 1.0, 26.1, 20.7) << edges(0.4, 1.0, 15.3, 3.0);
        // The label has no slot 2: the spine of the type before it stays off the page.
        QTest::newRow("sticky label, not the VHS spine before it")
            << "CD/DVD Sticky Label (Off Set)" << Portrait << edges(1.2, 0.4, 13.2, 12.4) << QRectF();
    }
    void exportedPage()
    {
        QFETCH(QString, type);
        QFETCH(QSizeF, sheet);
        QFETCH(QRectF, front);
        QFETCH(QRectF, back);
        QTemporaryDir dir;
        const QString file = dir.filePath("cover.pdf");
        Window window;
        Settings settings;
        // A stored count, so the check below can show that an export writes nothing to settings.
        settings.values["PrintedToDate"] = "7";
        // The printer given to the constructor is not drawn on by an export: its file must not
        // exist afterwards.
        auto printer = QtPrinter::forPdf(dir.filePath("unused.pdf"));
        auto pdf = QtPrinter::forPdf(file);
        // Five copies are asked for, yet the export holds one page, as the page count below
        // checks.
        CoverPrinter(*printer, settings, window).exportPdf(*pdf, input(type, "5"));

        QCOMPARE(test::pdfPageCount(file), 1);
        const QImage page = test::rasterisePdf(file, Dpi);
        QVERIFY(!page.isNull());
        const QSizeF size = test::pageSizeCm(page, Dpi);
        QVERIFY(qAbs(size.width() - sheet.width()) < 0.05 && qAbs(size.height() - sheet.height()) < 0.05);
        TESSALY_COMPARE_BOX(test::boxCm(page, Dpi, test::near(Front)), front);
        if (back.isNull())
            QVERIFY(test::boxCm(page, Dpi, test::near(Back)).isEmpty());
        else
            TESSALY_COMPARE_BOX(test::boxCm(page, Dpi, test::near(Back)), back);
        // Nothing counted, no button or line of the window touched.
        QVERIFY(settings.writes.isEmpty());
        QVERIFY(window.statuses.isEmpty() && window.jobs.isEmpty() && window.copiesTexts.isEmpty());
        // The export went only to pdf, never to the printer the CoverPrinter was built with.
        QVERIFY(!QFile::exists(dir.filePath("unused.pdf")));
    }

    // Four flaps around the sleeve's panels: glue flaps left of and under the front, tuck flaps
    // right of and under the back, each with its fold edge against the panel.
    void sleeveFlaps()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("sleeve.pdf");
        Window window;
        Settings settings;
        auto pdf = QtPrinter::forPdf(file);
        CoverPrinter printer(*pdf, settings, window);
        printer.exportPdf(*pdf, input("HM Paper/Card Sleeve"));
        const QImage page = test::rasterisePdf(file, Dpi);
        QVERIFY(!page.isNull());
        // Bounding box of dark pixels within an area, in centimetres, used to find each flap apart
        // from the others.
        const auto box = [&](const QRectF& area) { return test::boxCm(page, Dpi, test::dark, area); };

        // Below the title line every dark pixel belongs to a flap.
        TESSALY_COMPARE_BOX(box(edges(0, 1.0, 29.7, 21.0)), edges(1.3, 4.5, 28.8, 18.1));
        // Left glue flap, from 1.3 cm to the front panel's left edge at 2.8. It is searched only
        // up to 2.74, so the panel itself is left out.
        TESSALY_COMPARE_BOX(box(edges(0, 1.0, 2.74, 21.0)), edges(1.3, 4.5, 2.74, 16.6));
        // Right tuck flap, from the back panel's right edge at 27.3 out to 28.8, with the panel
        // left out from 27.36.
        TESSALY_COMPARE_BOX(box(edges(27.36, 1.0, 29.7, 21.0)), edges(27.36, 4.5, 28.8, 16.6));
        // Flaps under both panels, from just below the panels' bottom at 16.6 down to 18.1, so
        // about 1.5 cm deep.
        TESSALY_COMPARE_BOX(box(edges(0, 16.66, 29.7, 21.0)), edges(2.8, 16.66, 27.3, 18.1));

        // The fold edge runs the panel's full length, the free edge is shorter.
        const auto lineShorter = [&](const QRectF& fold, const QRectF& free, bool vertical) {
            // f is the box of the fold line, e that of the free edge. The free edge must start and
            // end more than 0.5 cm inside the fold along the line, so the flap narrows towards its
            // free edge.
            const QRectF f = box(fold), e = box(free);
            return vertical ? (e.top() > f.top() + 0.5 && e.bottom() < f.bottom() - 0.5)
                            : (e.left() > f.left() + 0.5 && e.right() < f.right() - 0.5);
        };
        // Each pair of narrow strips isolates one line: the fold against the panel and the free
        // edge at the flap's far side, here 2.74 and 1.3 cm across.
        QVERIFY(lineShorter(edges(2.70, 1, 2.78, 16.6), edges(1.31, 1, 1.36, 16.6), true));     // SideL
        QVERIFY(lineShorter(edges(27.32, 1, 27.40, 16.6), edges(28.74, 1, 28.79, 16.6), true)); // SideR
        QVERIFY(lineShorter(edges(2.8, 16.62, 15.0, 16.68), edges(2.8, 18.03, 15.0, 18.09), false)); // BottomL
        QVERIFY(lineShorter(edges(15.1, 16.62, 27.3, 16.68), edges(15.1, 18.03, 27.3, 18.09), false)); // BottomR
    }

    // One page per slot: slot 1's page, then slot 2's, each with only its own picture at its catalogue
    // position and the title in the corner. The sleeve stays one sheet with both panels.
    void exportedPagePerSlot_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QSizeF>("sheet");
        QTest::addColumn<QSizeF>("sheet2");
        QTest::addColumn<QRectF>("front");
        QTest::addColumn<QRectF>("back");
        // The inlay runs 5 mm off a landscape sheet: its page is turned, and it prints whole.
        QTest::newRow("DVD cover, then the inlay it used to hide")
            << "DVD Normal {0005}" << Landscape << Portrait << edges(0.4, 1.0, 27.9, 19.3)
            << edges(4.1, 3.1, 16.4, 21.5);
        // The VHS spine lies within a landscape sheet, so both pages stay landscape.
        QTest::newRow("VHS cover, then its spine") << "VHS Standard Size" << Landscape << Landscape
                                                   << edges(0.4, 1.0, 26.1, 20.7) << edges(0.4, 1.0, 15.3, 3.0);
        QTest::newRow("CD front and back") << "CD Jewel Case Front/Back" << Portrait << Portrait
                                           << edges(4.6, 2.1, 16.7, 14.2) << edges(3.1, 15.5, 18.2, 27.3);
        // The sleeve prints as one sheet; its second sheet size is not checked, because only one
        // page is read.
        QTest::newRow("sleeve whole") << "HM Paper/Card Sleeve" << Landscape << Landscape
                                      << edges(2.8, 4.5, 15.0, 16.6) << edges(15.0, 4.5, 27.3, 16.6);
    }
    void exportedPagePerSlot()
    {
        QFETCH(QString, type);
        QFETCH(QSizeF, sheet);
        QFETCH(QSizeF, sheet2);
        QFETCH(QRectF, front);
        QFETCH(QRectF, back);
        QTemporaryDir dir;
        const QString file = dir.filePath("pages.pdf");
        Window window;
        Settings settings;
        auto printer = QtPrinter::forPdf(dir.filePath("unused.pdf"));
        auto pdf = QtPrinter::forPdf(file);
        // Three copies are asked for, yet there is still one page per slot.
        CoverPrinter(*printer, settings, window).exportPdfPerSlot(*pdf, input(type, "3"));

        const bool sleeve = type == "HM Paper/Card Sleeve";
        // The sleeve exports one page; every other type one page per slot.
        QCOMPARE(test::pdfPageCount(file), sleeve ? 1 : 2);
        // The title's dark pixels must begin between 0.38 and 0.55 cm across and 0.38 and 0.6 cm
        // down. That places the title in the 0.4 cm corner within a pixel or two at 100 dpi.
        const auto title = [](const QImage& page) {
            const QRectF box = test::boxCm(page, Dpi, test::dark, edges(0, 0, 10, 0.9));
            return box.left() >= 0.38 && box.left() < 0.55 && box.top() >= 0.38 && box.top() < 0.6;
        };
        for (int number = 1; number <= (sleeve ? 1 : 2); ++number) {
            const QImage page = test::rasterisePdf(file, Dpi, number);
            QVERIFY(!page.isNull());
            const QSizeF size = test::pageSizeCm(page, Dpi);
            // Page 1 is checked against sheet, page 2 against sheet2. For the DVD, sheet2 is
            // portrait, because the inlay's page is turned.
            const QSizeF expected = number == 1 ? sheet : sheet2;
            QVERIFY(qAbs(size.width() - expected.width()) < 0.05 && qAbs(size.height() - expected.height()) < 0.05);
            const QRectF red = test::boxCm(page, Dpi, test::near(Front));
            const QRectF blue = test::boxCm(page, Dpi, test::near(Back));
            // The sleeve's one page carries both panels. Otherwise page 1 holds only the front and
            // page 2 only the back.
            if (sleeve || number == 1)
                TESSALY_COMPARE_BOX(red, front);
            else
                QVERIFY(red.isEmpty());
            if (sleeve || number == 2)
                TESSALY_COMPARE_BOX(blue, back);
            else
                QVERIFY(blue.isEmpty());
            QVERIFY2(title(page), qPrintable(QStringLiteral("no title on page %1").arg(number)));
        }
        // Per-slot exports, like single exports, write no settings and show nothing in the window.
        QVERIFY(settings.writes.isEmpty());
        QVERIFY(window.statuses.isEmpty() && window.jobs.isEmpty() && window.copiesTexts.isEmpty());
    }

    // A slot printed on its own: only its picture, at its place, and the title in the corner.
    void slotAlone_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QRectF>("expected");
        QTest::newRow("sticky label") << "CD/DVD Sticky Label (Off Set)" << 1 << edges(1.2, 0.4, 13.2, 12.4);
        // Alone, the DVD inlay is not cut: it reaches 3.1 + 18.4 = 21.5 cm on a portrait sheet.
        QTest::newRow("DVD inlay, whole on a turned sheet") << "DVD Normal {0005}" << 2 << edges(4.1, 3.1, 16.4, 21.5);
        QTest::newRow("CD back") << "CD Jewel Case Front/Back" << 2 << edges(3.1, 15.5, 18.2, 27.3);
    }
    void slotAlone()
    {
        QFETCH(QString, type);
        QFETCH(int, slot);
        QFETCH(QRectF, expected);
        QTemporaryDir dir;
        const QString file = dir.filePath("slot.pdf");
        Window window;
        Settings settings;
        auto pdf = QtPrinter::forPdf(file);
        CoverPrinter(*pdf, settings, window).PrintSlot(slot, input(type));
        const QImage page = test::rasterisePdf(file, Dpi);
        QVERIFY(!page.isNull());
        const QColor drawn = slot == 1 ? Front : Back;
        TESSALY_COMPARE_BOX(test::boxCm(page, Dpi, test::near(drawn)), expected);
        QVERIFY(test::boxCm(page, Dpi, test::near(slot == 1 ? Back : Front)).isEmpty());
        // The sticky label is left out of the title check, since its picture begins 0.4 cm from
        // the top, inside the area searched for the title.
        if (type != "CD/DVD Sticky Label (Off Set)") {
            const QRectF title = test::boxCm(page, Dpi, test::dark, edges(0, 0, 10, 1.0));
            QVERIFY2(title.left() >= 0.38 && title.left() < 0.55 && title.top() >= 0.38 && title.top() < 0.6,
                     qPrintable(test::mismatch(title, edges(0.4, 0.4, 0, 0))));
        }
    }

    // Every slot 2 that runs off the layout's landscape sheet prints whole, at its catalogue size and
    // place, on a portrait sheet.
    void inlaysRunningOffTheSheetPrintWhole_data()
    {
        QTest::addColumn<QString>("type");
        int rows = 0;
        // Collects each catalogue entry that has a slot 2 and whose slot 2 runs past the height of
        // a landscape sheet.
        for (const QString& entry : CoverCatalogue::entries()) {
            const CoverType* type = CoverCatalogue::find(entry);
            // Skips names the catalogue cannot find and types without a slot 2.
            if (!type || !type->geometry.slot2)
                continue;
            CoverLayout l;
            type->writeGeometry(l);
            // y plus h, converted to centimetres, beyond 21.0. For example, the DVD inlay gives
            // 3.1 + 18.4 = 21.5.
            if (l.orientation == Orientation::Landscape &&
                (l.slot2.y.value() + l.slot2.h.value()).toCm() > Landscape.height()) {
                QTest::newRow(qPrintable(entry)) << entry;
                ++rows;
            }
        }
        // At least twelve such types must be found, so the test does not pass with no rows at all.
        QVERIFY(rows >= 12);
    }
    void inlaysRunningOffTheSheetPrintWhole()
    {
        QFETCH(QString, type);
        CoverLayout l;
        CoverCatalogue::find(type)->writeGeometry(l);
        QTemporaryDir dir;
        const QString file = dir.filePath("inlay.pdf");
        Window window;
        Settings settings;
        auto pdf = QtPrinter::forPdf(file);
        CoverPrinter::Input in = input(type);
        // Replaces the test layout with the catalogue's own geometry for this type.
        in.layout = l;
        QVERIFY(CoverPrinter(*pdf, settings, window).PrintSlot(2, in));
        const QImage page = test::rasterisePdf(file, Dpi);
        QVERIFY(!page.isNull());
        const QSizeF size = test::pageSizeCm(page, Dpi);
        // The sheet is turned to portrait, 21.0 × 29.7, to fit the inlay's height.
        QVERIFY(qAbs(size.width() - Portrait.width()) < 0.05 && qAbs(size.height() - Portrait.height()) < 0.05);
        // The blue box must be the whole slot as the catalogue gives it, not cut by the sheet.
        TESSALY_COMPARE_BOX(test::boxCm(page, Dpi, test::near(Back)), l.slot2.geometry().toCm());
    }

    // The frame is a thin line drawn at the page's resolution: a picture of a few pixels keeps its
    // colour, and the line is as thin on a large picture as on a small one.
    void frameIsAThinLineWhateverThePictureSize_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("1x1") << QSize(1, 1);
        QTest::newRow("2x2") << QSize(2, 2);
        QTest::newRow("8x8") << QSize(8, 8);
        QTest::newRow("1200x1200") << QSize(1200, 1200);
    }
    void frameIsAThinLineWhateverThePictureSize()
    {
        QFETCH(QSize, pixels);
        QTemporaryDir dir;
        const QString file = dir.filePath("framed.pdf");
        Window window;
        Settings settings;
        auto pdf = QtPrinter::forPdf(file);
        CoverPrinter::Input in = input("CD Jewel Case Front/Back");
        in.picture1 = QImage(pixels, QImage::Format_RGB32);
        in.picture1.fill(Front);
        in.framed1 = true;
        QVERIFY(CoverPrinter(*pdf, settings, window).PrintSlot(1, in));
        // 300 dpi, finer than elsewhere, so a line of a few hundredths of a centimetre is still
        // resolved.
        constexpr int Fine = 300;
        const QImage page = test::rasterisePdf(file, Fine);
        QVERIFY(!page.isNull());
        const QRectF cover = edges(4.6, 2.1, 16.7, 14.2);
        const QRectF below = edges(0, 1.0, 21.0, 29.7);
        // The line runs along the cover's edge; inside it the whole cover keeps its colour.
        QVERIFY(test::closeTo(test::boxCm(page, Fine, test::dark, below), cover, 0.03));
        // Red fills the cover to within 0.01 cm of its edge, even for a 1 × 1 picture, so the
        // frame covers no more than a thin rim.
        QVERIFY(test::closeTo(test::boxCm(page, Fine, test::near(Front), below), cover.adjusted(0.01, 0.01, -0.01, -0.01), 0.03));
        // Middle of the CD front: 4.6 + 12.1/2 = 10.65 cm across and 2.1 + 12.1/2 = 8.15 cm down,
        // turned into pixels at 300 dpi.
        const QPoint middle(qRound(10.65 / 2.54 * Fine), qRound(8.15 / 2.54 * Fine));
        QVERIFY(test::near(Front)(page.pixel(middle)));
    }

    // A cover type or template with one cover prints and exports slot 1 alone; slot 2 holds what an
    // earlier type left there and never reaches the page.
    void oneSlotCoverPrintsSlot1Alone()
    {
        QTemporaryDir dir;
        Window window;
        Settings settings;
        // The counter starts at 0, so two copies of the single slot must leave 2, not the 4 that
        // two slots would count.
        settings.values["PrintedToDate"] = "0";
        const QString both = dir.filePath("both.pdf"), perSlot = dir.filePath("perSlot.pdf");
        auto pdf = QtPrinter::forPdf(both);
        CoverPrinter printer(*pdf, settings, window);
        QVERIFY(printer.PrintBothSlots(input("CD/DVD Sticky Label (Off Set)", "2")));
        QCOMPARE(settings.values["PrintedToDate"], QStringLiteral("2"));
        auto pages = QtPrinter::forPdf(perSlot);
        printer.exportPdfPerSlot(*pages, input("CD/DVD Sticky Label (Off Set)"));
        // The per-slot export of a one-slot cover holds one page.
        QCOMPARE(test::pdfPageCount(perSlot), 1);
        for (const QString& file : {both, perSlot}) {
            const QImage page = test::rasterisePdf(file, Dpi);
            QVERIFY(!page.isNull());
            TESSALY_COMPARE_BOX(test::boxCm(page, Dpi, test::near(Front)), edges(1.2, 0.4, 13.2, 12.4));
            QVERIFY(test::boxCm(page, Dpi, test::near(Back)).isEmpty());
        }
        // Asking for slot 2 of a one-slot cover fails and reports that status.
        QVERIFY(!printer.PrintSlot(2, input("CD/DVD Sticky Label (Off Set)")));
        QCOMPARE(window.statuses.last(), QStringLiteral("Status: 9 This cover has no slot 2"));
    }

    void statuses_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<Slot>("slot");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("job");
        // Slot 1 alone: its caption, a progress line, then completion.
        const QStringList slot1{"Status: Sending..Front Caption", "Status: Sending.....", "Status: Send Complete..."};
        // Both slots report the front caption twice, then the back caption, before completion.
        const QStringList both{"Status: Sending..Front Caption", "Status: Sending.....",
                               "Status: Sending..Front Caption", "Status: Sending..Back Caption",
                               "Status: Send Complete..."};
        QTest::newRow("slot 1") << "DVD Normal {0005}" << 1 << slot1 << "1";
        QTest::newRow("slot 2") << "DVD Normal {0005}" << 2
                                << QStringList{"Status: Sending..Back Caption", "Status: Sending.....",
                                               "Status: Send Complete..."}
                                << "2";
        QTest::newRow("both") << "CD Jewel Case Front/Back" << 0 << both << "both";
        // Slot 2 of the sleeve prints both panels as one job named "both", with the same statuses
        // as printing both slots.
        QTest::newRow("sleeve from slot 2 prints both") << "HM Paper/Card Sleeve" << 2 << both << "both";
    }
    void statuses()
    {
        QFETCH(QString, type);
        QFETCH(Slot, slot);
        QFETCH(QStringList, expected);
        QFETCH(QString, job);
        QTemporaryDir dir;
        Window window;
        Settings settings;
        auto pdf = QtPrinter::forPdf(dir.filePath("s.pdf"));
        CoverPrinter printer(*pdf, settings, window);
        run(printer, slot, input(type));
        QCOMPARE(window.statuses, expected);
        QCOMPARE(window.jobs, (QStringList{"started " + job, "sent " + job}));
        // The job's settings are read while it runs, the counter after it.
        QStringList jobReads = settings.reads.mid(0, 2);
        // The two job settings may be read in either order, so they are sorted before comparing.
        jobReads.sort();
        QCOMPARE(jobReads, (QStringList{"PrintInB/W", "PrintQuality"}));
        // After the job, PrintedToDate is read exactly twice and nothing else.
        QCOMPARE(settings.reads.mid(2), (QStringList{"PrintedToDate", "PrintedToDate"}));
    }

    void copyCountRule_data()
    {
        QTest::addColumn<QString>("copies");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("pages");
        // Empty or zero copies print one page and tell the observer that 1 copy was assumed.
        QTest::newRow("empty") << "" << QStringList{"1"} << 1;
        QTest::newRow("0") << "0" << QStringList{"1"} << 1;
        QTest::newRow("00") << "00" << QStringList{"1"} << 1;
        QTest::newRow("000") << "000" << QStringList{"1"} << 1;
        // A valid count is used as it is: nothing is shown and that many pages are printed.
        QTest::newRow("3 stays") << "3" << QStringList{} << 3;
        QTest::newRow("03 stays") << "03" << QStringList{} << 3;
        QTest::newRow("999, the box's most") << "999" << QStringList{} << 999;
    }
    void copyCountRule()
    {
        QFETCH(QString, copies);
        QFETCH(QStringList, shown);
        QFETCH(int, pages);
        // Slot 1 alone and both slots follow the same rule. Each round uses a fresh directory,
        // window and settings.
        for (Slot slot : {1, 0}) {
            QTemporaryDir dir;
            Window window;
            Settings settings;
            auto pdf = QtPrinter::forPdf(dir.filePath("c.pdf"));
            CoverPrinter printer(*pdf, settings, window);
            run(printer, slot, input("DVD Normal {0005}", copies));
            QCOMPARE(window.copiesTexts, shown);
            QCOMPARE(window.statuses.last(), QString("Status: Send Complete..."));
            QCOMPARE(test::pdfPageCount(dir.filePath("c.pdf")), pages);
        }
    }

    // The counter grows by the copies, twice them for both slots; the first print ever stores
    // what it printed and shows it like every later print.
    void counter_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("type");
        QTest::addColumn<Slot>("slot");
        QTest::addColumn<QString>("copies");
        QTest::addColumn<QString>("expected");
        // Nothing stored: the first print stores the 3 copies it printed.
        QTest::newRow("first print") << "" << "DVD Normal {0005}" << 1 << "3" << "3";
        QTest::newRow("later print") << "1" << "DVD Normal {0005}" << 2 << "3" << "4";
        // Both slots count twice: 2 copies × 2 = 4.
        QTest::newRow("first print of both") << "" << "DVD Normal {0005}" << 0 << "2" << "4";
        // 10 + 2 copies × 2 slots = 14.
        QTest::newRow("later print of both") << "10" << "CD Jewel Case Front/Back" << 0 << "2" << "14";
        // The sleeve counts as both slots even from slot 1: 5 + 1 × 2 = 7.
        QTest::newRow("sleeve from slot 1") << "5" << "HM Paper/Card Sleeve" << 1 << "1" << "7";
        // Empty copies print one: 40 + 1 = 41.
        QTest::newRow("empty copies print one") << "40" << "VHS Standard Size" << 1 << "" << "41";
        // 32767 + 1 × 2 = 32769: the counter is not limited to 16 bits.
        QTest::newRow("past 16 bits") << "32767" << "VHS Standard Size" << 0 << "1" << "32769";
    }
    void counter()
    {
        QFETCH(QString, stored);
        QFETCH(QString, type);
        QFETCH(Slot, slot);
        QFETCH(QString, copies);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        Window window;
        Settings settings;
        // An empty stored value leaves the key absent instead of storing an empty string.
        if (!stored.isEmpty())
            settings.values["PrintedToDate"] = stored;
        auto pdf = QtPrinter::forPdf(dir.filePath("n.pdf"));
        CoverPrinter printer(*pdf, settings, window);
        run(printer, slot, input(type, copies));
        // Exactly one write, holding the new total.
        QCOMPARE(settings.writes, QStringList{"PrintedToDate=" + expected});
        QCOMPARE(window.counterCaptions, QStringList{"Covers Printed : " + expected});
    }

    // A failure shows its number and description, counts nothing and gives the button back.
    void failures_data()
    {
        QTest::addColumn<Slot>("slot");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("sent");
        // An empty slot is named, so the user knows which picture is missing.
        QTest::newRow("empty slot 1") << 1 << "picture1" << "" << "Status: 481 Slot 1 has no picture" << false;
        QTest::newRow("empty slot 2 alone") << 2 << "picture2" << "" << "Status: 481 Slot 2 has no picture" << false;
        QTest::newRow("empty slot 2 of both") << 0 << "picture2" << "" << "Status: 481 Slot 2 has no picture" << false;
        QTest::newRow("empty slot 1 of both") << 0 << "picture1" << "" << "Status: 481 Slot 1 has no picture" << false;
        // A layout field that is not a number ends the job with a type mismatch.
        QTest::newRow("layout field abc") << 1 << "x1" << "abc" << "Status: 13 Type mismatch" << false;
        QTest::newRow("slot 2 height abc") << 0 << "h2" << "abc" << "Status: 13 Type mismatch" << false;
        // Empty PrintQuality is a type mismatch, and 70000 is an overflow.
        QTest::newRow("quality empty") << 0 << "PrintQuality" << "" << "Status: 13 Type mismatch" << false;
        QTest::newRow("quality 70000") << 1 << "PrintQuality" << "70000" << "Status: 6 Overflow" << false;
    }

    // Once the page has gone to the printer the job is a success: a stored count that is no whole
    // number starts again, and one at the top stays there instead of overflowing.
    void counterNeverFailsASentPage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("counted");
        // A stored count that is not a whole number starts again from the copies printed, 1.
        QTest::newRow("not a number") << "abc" << "1";
        QTest::newRow("decimal") << "2.5" << "1";
        // The largest signed 64-bit value stays as it is instead of wrapping.
        QTest::newRow("at the top") << "9223372036854775807" << "9223372036854775807";
    }
    void counterNeverFailsASentPage()
    {
        QFETCH(QString, stored);
        QFETCH(QString, counted);
        QTemporaryDir dir;
        const QString file = dir.filePath("f.pdf");
        Window window;
        Settings settings;
        settings.values["PrintedToDate"] = stored;
        auto pdf = QtPrinter::forPdf(file);
        CoverPrinter printer(*pdf, settings, window);
        QVERIFY(printer.PrintSlot(1, input("DVD Normal {0005}")));
        QCOMPARE(window.statuses.last(), QStringLiteral("Status: Send Complete..."));
        QCOMPARE(settings.values["PrintedToDate"], counted);
        QCOMPARE(window.counterCaptions.last(), QStringLiteral("Covers Printed : ") + counted);
        // The page was written even though the stored count could not be added to.
        QVERIFY(QFile::exists(file));
    }
    void failures()
    {
        QFETCH(Slot, slot);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, status);
        QFETCH(bool, sent);
        QTemporaryDir dir;
        const QString file = dir.filePath("f.pdf");
        Window window;
        Settings settings;
        // A stored count, so the empty writes and captions below show that nothing was counted.
        settings.values["PrintedToDate"] = "9";
        CoverPrinter::Input in = input("DVD Normal {0005}");
        // By the row's field: blanks one picture, sets one layout field, or otherwise sets that
        // setting to value.
        if (field == "picture1")
            in.picture1 = QImage();
        else if (field == "picture2")
            in.picture2 = QImage();
        else if (field == "x1")
            in.layout.slot1.x = value;
        else if (field == "h2")
            in.layout.slot2.h = value;
        else
            settings.values[field] = value;
        auto pdf = QtPrinter::forPdf(file);
        CoverPrinter printer(*pdf, settings, window);
        run(printer, slot, in);

        QCOMPARE(window.statuses.last(), status);
        QVERIFY(settings.writes.isEmpty());
        QVERIFY(window.counterCaptions.isEmpty());
        const QString job = slot == 1 ? "1" : slot == 2 ? "2" : "both";
        // A failed job still reports its start and its end, and the end is what gives the button
        // back.
        QCOMPARE(window.jobs, (QStringList{"started " + job, "failed " + job}));
        // A file exists only when the page was sent.
        QCOMPARE(QFile::exists(file), sent);
    }

    // The empty slot 2 stops the job before anything is drawn; nothing of slot 1 reaches the next job.
    void failedJobLeavesNothingBehind()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("a.pdf");
        Window window;
        Settings settings;
        auto pdf = QtPrinter::forPdf(file);
        CoverPrinter printer(*pdf, settings, window);
        CoverPrinter::Input in = input("CD Jewel Case Front/Back");
        in.picture2 = QImage();
        // Fails on the missing slot 2 before anything is drawn.
        printer.PrintBothSlots(in);
        QCOMPARE(window.statuses.last(), QString("Status: 481 Slot 2 has no picture"));
        in.picture2 = solid(Back);
        // The next job on the same printer and file must hold only slot 2.
        printer.PrintSlot(2, in);
        QCOMPARE(window.statuses.last(), QString("Status: Send Complete..."));
        const QImage page = test::rasterisePdf(file, Dpi);
        // No red on the page: nothing drawn for slot 1 in the failed job survived into this one.
        QVERIFY(test::boxCm(page, Dpi, test::near(Front)).isEmpty());
        TESSALY_COMPARE_BOX(test::boxCm(page, Dpi, test::near(Back)), edges(3.1, 15.5, 18.2, 27.3));
    }

    // "1" prints in grey, "0" in colour, anything else keeps the printer's last mode; the slot
    // pictures stay as they are.
    void blackAndWhite()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("bw.pdf");
        Window window;
        Settings settings;
        auto pdf = QtPrinter::forPdf(file);
        CoverPrinter printer(*pdf, settings, window);
        const CoverPrinter::Input in = input("CD Jewel Case Front/Back");
        // Each pair is a PrintInB/W value and whether the page comes out grey. "x" keeps the grey
        // of the job before it, and "" keeps the colour of the "0" before it, so the order
        // matters.
        const QList<std::pair<QString, bool>> jobs{{"1", true}, {"x", true}, {"0", false}, {"", false}};
        for (const auto& [setting, grey] : jobs) {
            settings.values["PrintInB/W"] = setting;
            printer.PrintSlot(1, in);
            QCOMPARE(window.statuses.last(), QString("Status: Send Complete..."));
            const QImage page = test::rasterisePdf(file, 50);
            // Middle of the CD front, 10.6 × 8.1 cm, at 50 dpi.
            const QRgb middle = page.pixel(qRound(10.6 / 2.54 * 50), qRound(8.1 / 2.54 * 50));
            // A grey pixel has equal red and green; the red front has not.
            QCOMPARE(qRed(middle) == qGreen(middle), grey);
            // Grey printing must leave the input picture itself in colour.
            QCOMPARE(in.picture1.pixelColor(5, 5), Front);
        }
    }

    // Through the real queue: the page carries the pictures at the layout position measured from
    // the printable area's corner, once per copy.
    void printsThroughQueue_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<Slot>("slot");
        QTest::addColumn<QString>("copies");
        QTest::newRow("CD both, portrait, 2 copies") << "CD Jewel Case Front/Back" << 0 << "2";
        QTest::newRow("VHS cover, landscape") << "VHS Standard Size" << 1 << "1";
    }
    void printsThroughQueue()
    {
        TESSALY_REQUIRE_CUPS();
        QFETCH(QString, type);
        QFETCH(Slot, slot);
        QFETCH(QString, copies);
        Window window;
        Settings settings;
        settings.values["PrintedToDate"] = "100";
        QtPrinter queue;
        const QString docName = uniqueDocName(slot == 0 ? "both" : "slot");
        queue.qprinter().setDocName(docName);
        CoverPrinter printer(queue, settings, window);
        const CoverPrinter::Input in = input(type, copies);
        run(printer, slot, in);
        QCOMPARE(window.statuses.last(), QString("Status: Send Complete..."));
        // Both slots count twice: "2" copies of both give 4, so the counter goes from 100 to 104.
        const int covers = copies.toInt() * (slot == 0 ? 2 : 1);
        QCOMPARE(settings.values["PrintedToDate"], QString::number(100 + covers));

        const QString output = test::waitForCupsOutput(docName);
        QVERIFY2(!output.isEmpty(), "cups-pdf wrote no file");
        // Each copy is a page of its own in the cups-pdf file.
        QCOMPARE(test::pdfPageCount(output), copies.toInt());

        // The printable area's corner on the sheet, as the printer reports it.
        const QPointF origin = queue.qprinter().pageRect(QPrinter::Millimeter).topLeft() / 10.0;
        const bool landscape = in.layout.orientation == Orientation::Landscape;
        // Catalogue positions are measured from the sheet's edge. Subtracting 0.4 cm and adding
        // the reported origin places them from the printable corner. For landscape, after that
        // shift, left and right become 29.7 minus right and left down the page, and top and bottom
        // become left and right across.
        const auto onSheet = [&](const SlotLayout& slot) {
            const QRectF r = slot.geometry().toCm().translated(origin - QPointF(0.4, 0.4));
            // cups-pdf turns a landscape page anticlockwise onto a portrait sheet.
            return landscape ? edges(r.top(), Landscape.width() - r.right(), r.bottom(), Landscape.width() - r.left()) : r;
        };
        const CoverLayout& l = in.layout;
        // Every copy must carry the same pictures at the same place.
        for (int n = 1; n <= copies.toInt(); ++n) {
            const QImage page = test::rasterisePdf(output, Dpi, n);
            QVERIFY(!page.isNull());
            const QSizeF size = test::pageSizeCm(page, Dpi);
            QVERIFY(qAbs(size.width() - Portrait.width()) < 0.05 && qAbs(size.height() - Portrait.height()) < 0.05);
            TESSALY_COMPARE_BOX(test::boxCm(page, Dpi, test::near(Front)), onSheet(l.slot1));
            if (slot == 0)
                TESSALY_COMPARE_BOX(test::boxCm(page, Dpi, test::near(Back)), onSheet(l.slot2));
            else
                QVERIFY(test::boxCm(page, Dpi, test::near(Back)).isEmpty());
        }
        QFile::remove(output); // kept only when a check failed
    }

    void queueRefusesResolution()
    {
        TESSALY_REQUIRE_CUPS();
        Window window;
        Settings settings;
        // 900 dpi, which the PDF queue reports it cannot print, must fail before any count is
        // written.
        settings.values["PrintQuality"] = "900";
        settings.values["PrintedToDate"] = "3";
        QtPrinter queue;
        CoverPrinter printer(queue, settings, window);
        printer.PrintSlot(1, input("DVD Normal {0005}"));
        QCOMPARE(window.statuses.last(), QString("Status: 482 Printer error: PDF does not print at 900 dpi"));
        QVERIFY(settings.writes.isEmpty());
    }
};

// QTEST_MAIN, not the GUI-less form, because the printer and the rasterising need a full
// application.
QTEST_MAIN(tst_CoverPrinter)
#include "tst_CoverPrinter.moc"
