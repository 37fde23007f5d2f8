#include "CupsJobs.h"
#include "PageRaster.h"
#include "RecordingSettings.h"
#include "TestSupport.h"
#include "catalogue/SheetFit.h"
#include "print/CalibrationSheet.h"
#include "print/CoverPrinter.h"
#include "print/PrinterCalibration.h"
#include "print/QtPrinter.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

namespace {

constexpr int Dpi = 100;
constexpr int SheetDpi = 200; // the sheet's strokes are 0.3 mm
const QColor Front = Qt::red;
const QColor Back = Qt::blue;

// A portrait page, so the spooled sheet is not turned and across stays across.
const CoverLayout CdCase{{"4.6", "2.1", "12.1", "12.1"}, {"3.1", "15.5", "15.1", "11.8"}, Orientation::Portrait,
                         "CD Case Front/Back By Tessaly v2"};
const QRectF CdFront(4.6, 2.1, 12.1, 12.1);
const QRectF CdBack(3.1, 15.5, 15.1, 11.8);

QImage solid(QColor colour)
{
    QImage image(48, 36, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

CoverPrinter::Input cdCase()
{
    return {solid(Front), solid(Back), "Front", "Back", CdCase, 1};
}

struct Observer : PrintObserver {
    QStringList statuses;
    void showStatus(const QString& text) override { statuses << text; }
    void setCounterCaption(const QString&) override {}
};

struct Settings : test::RecordingSettings {
    Settings()
        : RecordingSettings({{"PrintQuality", "-3"}, {"PrintInB/W", "0"}, {"PrintedToDate", "0"}})
    {
    }
};

QString uniqueTitle(const char* what)
{
    static int serial = 0;
    return QStringLiteral("tstCalibrated_%1_%2_%3").arg(what).arg(QCoreApplication::applicationPid()).arg(++serial);
}

// Prints the CD case to the cups-pdf queue and returns the spooled page, with the printable area's
// corner on the sheet.
QImage printToQueue(QtPrinter& queue, QPointF& origin)
{
    const QString title = uniqueTitle("cd");
    queue.qprinter().setDocName(title);
    const test::CupsPdfFiles before = test::cupsPdfFiles();
    Settings settings;
    Observer observer;
    CoverPrinter printer(queue, settings, observer);
    if (!printer.PrintBothSlots(cdCase()))
        qWarning() << observer.statuses;
    origin = queue.qprinter().pageRect(QPrinter::Millimeter).topLeft() / 10.0;
    const QString output = test::nextCupsPdf(before, title);
    return output.isEmpty() ? QImage() : test::rasterisePdf(output, Dpi);
}

// Where a rectangle asked for at a catalogue position lands on a printer with these faults once
// the job is corrected for them: the correction and the printer's fault are worked out separately.
QRectF askedOnSheet(const QRectF& catalogue, QPointF origin, double offsetXMm, double offsetYMm, double scaleX,
                    double scaleY)
{
    const QPointF printable = catalogue.topLeft() - QPointF(1, 1) * UnprintableMargin.toCm();
    const QPointF asked((printable.x() - offsetXMm / 10) / scaleX, (printable.y() - offsetYMm / 10) / scaleY);
    return QRectF(origin + asked, QSizeF(catalogue.width() / scaleX, catalogue.height() / scaleY));
}

// Centre of a calibration cross, from its left arm (height) and its lower arm (across), where no
// other stroke or letter lies.
QPointF crossCentre(const QImage& page, QPointF cross)
{
    const double arm = CalibrationSheet::CrossArmCm;
    const QRectF left = test::boxCm(page, SheetDpi, test::dark, QRectF(cross.x() - arm + 0.05, cross.y() - 0.4, arm - 0.15, 0.8));
    const QRectF lower = test::boxCm(page, SheetDpi, test::dark, QRectF(cross.x() - 0.4, cross.y() + 0.1, 0.8, arm - 0.15));
    return QPointF(lower.center().x(), left.center().y());
}

} // namespace

class tst_CalibratedPrinting : public QObject {
    Q_OBJECT
private slots:
    // The sheet as a PDF, whose printable area begins exactly at the assumed margin: frame,
    // crosses and the 15 cm between them where the sheet says.
    void sheetGeometry()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("sheet.pdf");
        CalibrationSheet::print(*QtPrinter::forPdf(file), "Office Laser");
        const QImage page = test::rasterisePdf(file, SheetDpi);
        QVERIFY(!page.isNull());
        const double half = CalibrationSheet::StrokeCm / 2;
        TESSALY_COMPARE_BOX(test::boxCm(page, SheetDpi, test::dark),
                            CalibrationSheet::Frame.adjusted(-half, -half, half, half));
        const QPointF a = crossCentre(page, CalibrationSheet::CrossA);
        const QPointF b = crossCentre(page, CalibrationSheet::CrossB);
        const QPointF c = crossCentre(page, CalibrationSheet::CrossC);
        QVERIFY2((a - QPointF(2.0, 2.0)).manhattanLength() < 0.03, qPrintable(QString("A at %1, %2").arg(a.x()).arg(a.y())));
        QVERIFY2(qAbs(b.x() - a.x() - 15.0) < 0.02 && qAbs(b.y() - a.y()) < 0.02, qPrintable(QString("B at %1, %2").arg(b.x()).arg(b.y())));
        QVERIFY2(qAbs(c.y() - a.y() - 15.0) < 0.02 && qAbs(c.x() - a.x()) < 0.02, qPrintable(QString("C at %1, %2").arg(c.x()).arg(c.y())));
        // The measuring lines join the crosses.
        const QRectF line = test::boxCm(page, SheetDpi, test::dark, QRectF(2.7, 1.9, 13.6, 0.2));
        QVERIFY(line.width() > 13.5);
    }

    // Stored values correct every picture of a job to that printer; values stored under another
    // printer's name, or reset, leave the page as it always printed.
    void jobsToTheQueue_data()
    {
        QTest::addColumn<QString>("storedFor");
        QTest::addColumn<bool>("resetAfterwards");
        QTest::addColumn<bool>("corrected");
        QTest::newRow("calibrated queue") << "PDF" << false << true;
        QTest::newRow("queue name in other case") << "pdf" << false << true;
        QTest::newRow("printer since removed") << "Old Laser" << false << false;
        QTest::newRow("reset") << "PDF" << true << false;
    }
    void jobsToTheQueue()
    {
        TESSALY_REQUIRE_CUPS();
        QFETCH(QString, storedFor);
        QFETCH(bool, resetAfterwards);
        QFETCH(bool, corrected);
        QTemporaryDir dir;
        const QString settings = dir.filePath("Settings.ini");
        PrinterCalibration calibration(settings);
        calibration.store(storedFor, PrinterCalibration::fromMeasurements("+2.0", "-1.5", "15.15", "14.85"));
        if (resetAfterwards)
            calibration.reset(storedFor);

        QtPrinter queue;
        queue.calibrateFrom(settings);
        QPointF origin;
        const QImage page = printToQueue(queue, origin);
        QVERIFY(!page.isNull());
        const double sx = corrected ? 15.15 / 15 : 1, sy = corrected ? 14.85 / 15 : 1;
        const double dx = corrected ? 2.0 : 0, dy = corrected ? -1.5 : 0;
        TESSALY_COMPARE_BOX(test::boxCm(page, Dpi, test::near(Front)), askedOnSheet(CdFront, origin, dx, dy, sx, sy));
        TESSALY_COMPARE_BOX(test::boxCm(page, Dpi, test::near(Back)), askedOnSheet(CdBack, origin, dx, dy, sx, sy));
    }

    // The title line moves with the page: the offsets move its top-left, as they move the pictures.
    void titleLineMoves()
    {
        TESSALY_REQUIRE_CUPS();
        QTemporaryDir dir;
        const QString settings = dir.filePath("Settings.ini");
        QtPrinter queue;
        queue.calibrateFrom(settings);
        QPointF origin;
        const QRectF titleArea(0, 0, 21.0, 1.8);
        const QRectF before = test::boxCm(printToQueue(queue, origin), Dpi, test::dark, titleArea);
        // Only a shift here, so the text's own size stays as it was.
        PrinterCalibration(settings).store("PDF", PrinterCalibration::fromMeasurements("-3", "-4", "15", "15"));
        const QRectF after = test::boxCm(printToQueue(queue, origin), Dpi, test::dark, titleArea);
        QVERIFY(!before.isEmpty());
        TESSALY_COMPARE_BOX(after, before.translated(0.3, 0.4));
    }

    // An export is a file, not a printer: values stored under any name it might carry never apply.
    void exportNeverCalibrated()
    {
        QTemporaryDir dir;
        const QString settings = dir.filePath("Settings.ini");
        const QString file = dir.filePath("cover.pdf");
        auto pdf = QtPrinter::forPdf(file);
        const auto values = PrinterCalibration::fromMeasurements("5", "5", "15.5", "15.5");
        for (const QString& name : {QString("PDF"), file})
            PrinterCalibration(settings).store(name, values);
        pdf->calibrateFrom(settings);
        Settings printSettings;
        Observer observer;
        CoverPrinter(*pdf, printSettings, observer).exportPdf(*pdf, cdCase());
        const QImage page = test::rasterisePdf(file, Dpi);
        QVERIFY(!page.isNull());
        TESSALY_COMPARE_BOX(test::boxCm(page, Dpi, test::near(Front)), CdFront);
        TESSALY_COMPARE_BOX(test::boxCm(page, Dpi, test::near(Back)), CdBack);
    }
};

QTEST_MAIN(tst_CalibratedPrinting)
#include "tst_CalibratedPrinting.moc"
