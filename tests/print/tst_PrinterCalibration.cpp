/*
 * Checks how PrinterCalibration turns four typed measurements into correction values, how those
 * values correct a rectangle, and how they are stored per printer name in a settings file.
 * fromMeasurements produces Values, and corrected applies them to a rectangle. A
 * PrinterCalibration built on a file path stores, reads and resets Values by printer name. errorOf
 * yields the number of the RuntimeError thrown, or 0 when nothing is thrown.
 */
#include "ErrorOf.h"
#include "base/RuntimeError.h"
#include "print/PrinterCalibration.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;
using test::errorOf;

class tst_PrinterCalibration : public QObject {
    Q_OBJECT
private slots:
    void measurements_data()
    {
        QTest::addColumn<QStringList>("typed"); // offset x mm, offset y mm, across cm, down cm
        QTest::addColumn<int>("error");
        QTest::newRow("plausible") << QStringList{"2.0", "-1.5", "15.15", "14.9"} << 0;
        // A decimal comma is read like a point, so "2,0" parses as 2.0.
        QTest::newRow("decimal comma") << QStringList{"2,0", "-1,5", "15,15", "15"} << 0;
        QTest::newRow("not a number") << QStringList{"abc", "0", "15", "15"} << int(Err::TypeMismatch);
        QTest::newRow("empty line") << QStringList{"0", "0", "", "15"} << int(Err::TypeMismatch);
        // Numbers that parse but lie out of range are refused as invalid values, not as type
        // mismatches.
        QTest::newRow("offset of 50 mm") << QStringList{"50", "0", "15", "15"} << int(Err::InvalidPropertyValue);
        QTest::newRow("line of 5 cm") << QStringList{"0", "0", "5", "15"} << int(Err::InvalidPropertyValue);
        // "inf" counts as not a number rather than as an out-of-range value.
        QTest::newRow("infinite") << QStringList{"inf", "0", "15", "15"} << int(Err::TypeMismatch);
    }
    void measurements()
    {
        QFETCH(QStringList, typed);
        QFETCH(int, error);
        QCOMPARE(errorOf([&] { PrinterCalibration::fromMeasurements(typed[0], typed[1], typed[2], typed[3]); }), error);
    }

    // Asking for the corrected rectangle, a printer with these faults prints the wanted one.
    void correctionUndoesThePrinter()
    {
        const auto values = PrinterCalibration::fromMeasurements("2.0", "-1.5", "15.15", "14.85");
        const QRectF wanted(1.2, 3.4, 13.5, 19.0);
        const QRectF asked = values.corrected(wanted);
        // Models the faulty printer: it scales a position in centimetres, then shifts it by the
        // offset converted from millimetres (for example 2 mm adds 0.2 cm).
        const auto printed = [&](double x, double scale, double offsetMm) { return x * scale + offsetMm / 10; };
        QCOMPARE(printed(asked.left(), values.scaleX, values.offsetXMm), wanted.left());
        QCOMPARE(printed(asked.top(), values.scaleY, values.offsetYMm), wanted.top());
        QCOMPARE(asked.width() * values.scaleX, wanted.width());
        QCOMPARE(asked.height() * values.scaleY, wanted.height());
        // Default Values leave a rectangle unchanged.
        QCOMPARE(PrinterCalibration::Values{}.corrected(wanted), wanted);
    }

    void storedPerPrinterAndReset()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Settings.ini");
        PrinterCalibration calibration(path);
        QVERIFY(!calibration.read("PDF"));
        const auto values = PrinterCalibration::fromMeasurements("2", "-1.5", "15.15", "15");
        calibration.store("PDF", values);
        calibration.store("Office Laser", PrinterCalibration::Values{});
        // A fresh object on the same path reads the value back, so store writes to the file.
        QCOMPARE(PrinterCalibration(path).read("PDF"), std::optional(values));
        // Printer names match regardless of case.
        QCOMPARE(calibration.read("office laser"), std::optional(PrinterCalibration::Values{}));
        calibration.reset("PDF");
        QVERIFY(!calibration.read("PDF"));
        // Resetting one printer leaves the others' values in place.
        QVERIFY(calibration.read("Office Laser"));
    }

    void handEditedNonsenseIsNotApplied()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Settings.ini");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The values are out of range for one printer and unparsable for the other, and read
        // refuses both.
        file.write("[Calibration PDF]\nOffsetXmm=40\nOffsetYmm=0\nScaleX=1\nScaleY=1\n"
                   "[Calibration Other]\nOffsetXmm=x\nOffsetYmm=0\nScaleX=1\nScaleY=1\n");
        file.close();
        PrinterCalibration calibration(path);
        QVERIFY(!calibration.read("PDF"));
        QVERIFY(!calibration.read("Other"));
    }

    void unwritableSettingsSaySo()
    {
        QTemporaryDir dir;
        // A folder at the settings path makes every write to it fail.
        QVERIFY(QDir(dir.path()).mkdir("Settings.ini"));
        PrinterCalibration calibration(dir.filePath("Settings.ini"));
        try {
            calibration.store("PDF", {});
            QFAIL("stored into a folder");
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number, int(Err::PathFileAccess));
            QVERIFY(e.description.contains(dir.filePath("Settings.ini")));
        }
        // A reset that cannot be written says so too, rather than leaving the values in force unnoticed.
        QCOMPARE(errorOf([&] { calibration.reset("PDF"); }), int(Err::PathFileAccess));
    }
};

QTEST_GUILESS_MAIN(tst_PrinterCalibration)
#include "tst_PrinterCalibration.moc"
