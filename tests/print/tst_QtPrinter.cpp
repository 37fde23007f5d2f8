#include "PageRaster.h"
#include "TestSupport.h"
#include "base/RuntimeError.h"
#include "print/QtPrinter.h"

#include <QPrintEngine>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>

using namespace tessaly;

namespace {

constexpr int Dpi = 100;

QImage solid(QColor colour, int width = 40, int height = 30)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Runs an operation that must fail and hands back the error.
RuntimeError failure(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const RuntimeError& error) {
        return error;
    }
    return {};
}

// A rectangle on the sheet, in centimetres from its corner.
SlotGeometry at(double x, double y, double width, double height)
{
    return SlotGeometry::fromCm({x, y, width, height});
}

void pdfJob(QtPrinter& printer, int orientation = 1)
{
    printer.setColorMode(2);
    printer.setPrintQuality(300);
    printer.setCopies(1);
    printer.setPaperSize(9);
    printer.setScaleCentimetres();
    printer.setOrientation(orientation);
}

// The queue's resolution choices as lpoptions lists them, sorted; the starred one, the queue's
// default, in *standard.
QList<int> queueResolutions(int* standard = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("lpoptions"), {QStringLiteral("-p"), QStringLiteral("PDF"), QStringLiteral("-l")});
    process.waitForFinished(30000);
    QList<int> dpis;
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    const auto line = QRegularExpression(QStringLiteral("^Resolution/[^:]*:(.*)$"), QRegularExpression::MultilineOption)
                          .match(text);
    auto it = QRegularExpression(QStringLiteral("(\\d+)dpi")).globalMatch(line.captured(1));
    while (it.hasNext())
        dpis.append(it.next().captured(1).toInt());
    std::sort(dpis.begin(), dpis.end());
    if (standard)
        *standard = QRegularExpression(QStringLiteral("\\*(\\d+)dpi")).match(line.captured(1)).captured(1).toInt();
    return dpis;
}

} // namespace

class tst_QtPrinter : public QObject {
    Q_OBJECT
private slots:
    void pdfQualityCodes_data()
    {
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("dpi");
        QTest::newRow("low") << -2 << 150;
        QTest::newRow("medium") << -3 << 300;
        QTest::newRow("high") << -4 << 600;
        QTest::newRow("any dpi") << 450 << 450;
    }
    void pdfQualityCodes()
    {
        QFETCH(int, quality);
        QFETCH(int, dpi);
        QTemporaryDir dir;
        auto printer = QtPrinter::forPdf(dir.filePath("q.pdf"));
        printer->setPrintQuality(quality);
        QCOMPARE(printer->resolution(), dpi);
    }

    void refusedSettings_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("value");
        QTest::newRow("colour mode 0") << 0 << 0;
        QTest::newRow("colour mode 3") << 0 << 3;
        QTest::newRow("quality 0") << 1 << 0;
        QTest::newRow("quality -1") << 1 << -1;
        QTest::newRow("quality -5") << 1 << -5;
        QTest::newRow("no copies") << 2 << 0;
        QTest::newRow("negative copies") << 2 << -3;
        QTest::newRow("letter paper") << 3 << 1;
        QTest::newRow("orientation 0") << 4 << 0;
        QTest::newRow("orientation 3") << 4 << 3;
    }
    void refusedSettings()
    {
        QFETCH(int, setting);
        QFETCH(int, value);
        QTemporaryDir dir;
        auto printer = QtPrinter::forPdf(dir.filePath("r.pdf"));
        const std::function<void(int)> operations[] = {
            [&](int v) { printer->setColorMode(v); }, [&](int v) { printer->setPrintQuality(v); },
            [&](int v) { printer->setCopies(v); }, [&](int v) { printer->setPaperSize(v); },
            [&](int v) { printer->setOrientation(v); }};
        const RuntimeError error = failure([&] { operations[setting](value); });
        QCOMPARE(error.number, Err::PrinterError);
        QVERIFY2(error.description.startsWith("Printer error: "), qPrintable(error.description));
    }

    void emptyPictureIsInvalid()
    {
        QTemporaryDir dir;
        auto printer = QtPrinter::forPdf(dir.filePath("e.pdf"));
        pdfJob(*printer);
        const RuntimeError error = failure([&] { printer->drawPicture(QImage(), at(1.4, 1.4, 2, 2)); });
        QCOMPARE(error.number, Err::InvalidPicture);
        QCOMPARE(error.description, QString("Invalid picture"));
    }

    // Pictures reach the output with at most the pixels they print with, and once per job.
    void picturesAtPrintSizeOncePerJob()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("s.pdf");
        auto printer = QtPrinter::forPdf(file);
        pdfJob(*printer); // 300 dpi
        const QImage large = solid(Qt::red, 2000, 1000);
        const QImage small = solid(Qt::blue, 50, 20);
        printer->drawPicture(large, at(1.4, 1.4, 5.08, 2.54)); // 600 x 300 pixels at 300 dpi
        printer->drawPicture(large, at(1.4, 5.4, 5.08, 2.54));
        printer->drawPicture(small, at(1.4, 9.4, 10, 10)); // smaller than its print size: left as it is
        printer->endDocument();
        const QList<test::Embedded> images = test::embeddedImages(file);
        QCOMPARE(images.size(), 3);
        QCOMPARE(images.at(0).width, 600);
        QCOMPARE(images.at(0).height, 300);
        QCOMPARE(images.at(1).object, images.at(0).object);
        QCOMPARE(images.at(2).width, 50);
        QCOMPARE(images.at(2).height, 20);
    }

    // A size of any number converts to device pixels without overflow: a picture stretched over
    // billions of centimetres goes out whole, never as one pixel.
    void hugeSizesGoOutWhole_data()
    {
        QTest::addColumn<QSizeF>("sizeCm");
        QTest::newRow("1e9 cm wide") << QSizeF(1e9, 3);
        QTest::newRow("1e9 cm tall") << QSizeF(3, 1e9);
        QTest::newRow("just past an int's range both ways") << QSizeF(2e7, 2e7); // at 300 dpi
    }
    void hugeSizesGoOutWhole()
    {
        QFETCH(QSizeF, sizeCm);
        QTemporaryDir dir;
        const QString file = dir.filePath("h.pdf");
        auto printer = QtPrinter::forPdf(file);
        pdfJob(*printer);
        printer->drawPicture(solid(Qt::red, 40, 30), at(1.4, 1.4, sizeCm.width(), sizeCm.height()));
        printer->endDocument();
        const QList<test::Embedded> images = test::embeddedImages(file);
        QCOMPARE(images.size(), 1);
        QCOMPARE(images.at(0).width, 40);
        QCOMPARE(images.at(0).height, 30);
    }

    // The title stands in the printable area's corner, which a PDF places 0.4 cm from the sheet's
    // corner, and a second line goes below it; pictures are stretched into their rectangle,
    // measured from the sheet's corner.
    void pdfPageGeometry()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("g.pdf");
        auto printer = QtPrinter::forPdf(file);
        pdfJob(*printer, 2);
        printer->printText("IIII");
        printer->printText("IIII");
        printer->drawPicture(solid(Qt::red), at(3.4, 2.4, 10.0, 4.0));
        printer->drawPicture(solid(Qt::blue), at(20.4, 10.4, -5.0, 3.0)); // drawn to the left of its corner
        printer->endDocument();

        const QImage page = test::rasterisePdf(file, Dpi);
        QVERIFY(!page.isNull());
        QCOMPARE(test::pageSizeCm(page, Dpi).toSize(), QSize(30, 21));
        TESSALY_COMPARE_BOX(test::boxCm(page, Dpi, test::near(Qt::red)), QRectF(3.4, 2.4, 10.0, 4.0));
        TESSALY_COMPARE_BOX(test::boxCm(page, Dpi, test::near(Qt::blue)), QRectF(15.4, 10.4, 5.0, 3.0));

        const QRectF first = test::boxCm(page, Dpi, test::dark, QRectF(0, 0, 3, 0.8));
        QVERIFY2(first.left() >= 0.38 && first.left() < 0.55, qPrintable(QString::number(first.left())));
        QVERIFY2(first.top() >= 0.38 && first.top() < 0.6, qPrintable(QString::number(first.top())));
        const QRectF both = test::boxCm(page, Dpi, test::dark, QRectF(0, 0, 3, 2.3));
        QVERIFY(both.bottom() > first.bottom() + 0.2);
        QVERIFY(qAbs(both.left() - first.left()) < 0.03);
    }

    // A printer owned elsewhere may be switched to draw on the whole page; pictures still land
    // where they lie on the sheet, measured from its corner.
    void borrowedPrinterPageGeometry_data()
    {
        QTest::addColumn<bool>("fullPage");
        QTest::newRow("printable area") << false;
        QTest::newRow("full page") << true;
    }
    void borrowedPrinterPageGeometry()
    {
        QFETCH(bool, fullPage);
        QTemporaryDir dir;
        const QString file = dir.filePath("f.pdf");
        const auto sheet = QtPrinter::pdfSheet();
        sheet->setOutputFileName(file);
        sheet->setFullPage(fullPage);
        QtPrinter printer(*sheet);
        pdfJob(printer);
        printer.drawPicture(solid(Qt::red), at(3.4, 2.4, 10.0, 4.0));
        printer.endDocument();
        const QImage page = test::rasterisePdf(file, Dpi);
        QVERIFY(!page.isNull());
        TESSALY_COMPARE_BOX(test::boxCm(page, Dpi, test::near(Qt::red)), QRectF(3.4, 2.4, 10.0, 4.0));
    }

    // A PDF file has no printer to turn a monochrome job grey: the file itself holds grey pictures.
    void pdfColourMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("grey");
        QTest::newRow("monochrome") << 1 << true;
        QTest::newRow("colour") << 2 << false;
    }
    void pdfColourMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, grey);
        QTemporaryDir dir;
        const QString file = dir.filePath("m.pdf");
        auto printer = QtPrinter::forPdf(file);
        pdfJob(*printer);
        printer->setColorMode(mode);
        printer->drawPicture(solid(QColor(200, 40, 40)), at(2.4, 2.4, 4, 4));
        printer->endDocument();
        const QImage page = test::rasterisePdf(file, Dpi);
        QVERIFY(!page.isNull());
        // Inside the picture, which sits at 2.4 cm from the sheet's corner on both axes.
        const QColor inside = page.pixelColor(qRound(4.4 / 2.54 * Dpi), qRound(4.4 / 2.54 * Dpi));
        QCOMPARE(inside.red() == inside.green() && inside.green() == inside.blue(), grey);
        QVERIFY(inside.red() < 250);
    }

    // The page goes out at the end of the document; a job stopped by an error before its end
    // is dropped and leaves nothing on the next job's page.
    void unfinishedPageIsDropped()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("d.pdf");
        auto printer = QtPrinter::forPdf(file);
        pdfJob(*printer);
        printer->drawPicture(solid(Qt::red), at(1.4, 1.4, 4, 4));
        QVERIFY(!QFile::exists(file));
        pdfJob(*printer);
        printer->drawPicture(solid(Qt::blue), at(1.4, 8.4, 4, 4));
        printer->endDocument();
        const QImage page = test::rasterisePdf(file, Dpi);
        QVERIFY(test::boxCm(page, Dpi, test::near(Qt::red)).isEmpty());
        QVERIFY(!test::boxCm(page, Dpi, test::near(Qt::blue)).isEmpty());
    }

    void pdfCopiesRepeatThePage()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("c.pdf");
        auto printer = QtPrinter::forPdf(file);
        pdfJob(*printer);
        printer->setCopies(3);
        printer->drawPicture(solid(Qt::red), at(1.4, 1.4, 4, 4));
        printer->endDocument();
        QCOMPARE(printer->copies(), 3);
        QCOMPARE(test::pdfPageCount(file), 3);
        QCOMPARE(test::embeddedImages(file).size(), 3);
        QCOMPARE(test::embeddedImages(file).at(2).object, test::embeddedImages(file).at(0).object);
    }

    void queueQualityCodes()
    {
        TESSALY_REQUIRE_CUPS();
        int standard = 0;
        const QList<int> listed = queueResolutions(&standard);
        QVERIFY(listed.size() >= 2);
        QVERIFY(listed.contains(standard));
        QtPrinter printer;
        // Normal quality is the resolution the queue's driver renders at by default; the job tells
        // the driver the chosen one, so pictures scaled for it are rendered at it.
        const QList<std::pair<int, int>> expected{{-2, listed.front()}, {-3, standard}, {-4, listed.back()}};
        const auto jobOptions = [&printer] {
            return printer.qprinter().printEngine()->property(QPrintEngine::PrintEnginePropertyKey(0xfe00)).toStringList();
        };
        for (const auto& [quality, dpi] : expected) {
            printer.setPrintQuality(quality);
            QCOMPARE(printer.qprinter().resolution(), dpi);
            QCOMPARE(jobOptions(), (QStringList{"Resolution", QString::number(dpi) + "dpi"}));
        }
        for (int dpi : listed) {
            printer.setPrintQuality(dpi);
            QCOMPARE(printer.qprinter().resolution(), dpi);
            QCOMPARE(jobOptions(), (QStringList{"Resolution", QString::number(dpi) + "dpi"}));
        }
        const int unlisted = listed.front() + 1;
        const RuntimeError error = failure([&] { printer.setPrintQuality(unlisted); });
        QCOMPARE(error.number, Err::PrinterError);
        QVERIFY2(error.description.contains(QString::number(unlisted) + " dpi"), qPrintable(error.description));
    }

    // Options set elsewhere (the printer dialog) go out with the job too; the list must stay in
    // name/value pairs, since Qt reads it two by two.
    void resolutionJoinsTheJobsOptions_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("none yet") << QStringList() << QStringList{"Resolution", "600dpi"};
        QTest::newRow("other option kept") << QStringList{"page-set", "odd"}
                                           << QStringList{"page-set", "odd", "Resolution", "600dpi"};
        QTest::newRow("earlier resolution replaced in place")
            << QStringList{"Resolution", "150dpi", "page-set", "odd"}
            << QStringList{"Resolution", "600dpi", "page-set", "odd"};
        QTest::newRow("name without value dropped") << QStringList{"page-set", "odd", "Resolution"}
                                                    << QStringList{"page-set", "odd", "Resolution", "600dpi"};
    }
    void resolutionJoinsTheJobsOptions()
    {
        TESSALY_REQUIRE_CUPS();
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QtPrinter printer;
        const auto key = QPrintEngine::PrintEnginePropertyKey(0xfe00);
        printer.qprinter().printEngine()->setProperty(key, before);
        printer.setPrintQuality(600);
        QCOMPARE(printer.qprinter().printEngine()->property(key).toStringList(), after);
    }

    void describeQueue()
    {
        TESSALY_REQUIRE_CUPS();
        const PrinterDescription description = QtPrinter().describeDefault();
        QCOMPARE(description.deviceName, QString("PDF"));
        QCOMPARE(description.driverName, QString("Generic CUPS-PDF Printer (w/ options)"));
        QCOMPARE(description.port, QString("cups-pdf:/"));
    }
};

QTEST_MAIN(tst_QtPrinter)
#include "tst_QtPrinter.moc"
