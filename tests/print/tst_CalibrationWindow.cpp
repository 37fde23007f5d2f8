/*
 * Tests the calibration window against a fresh settings file in each test. Typed values are saved
 * or refused field by field, and a reset clears one printer's entry. An unwritable settings path
 * and a missing queue are reported in the Result label, and button and window texts come from a
 * lookup that falls back to the window's own. The CUPS cases drive the controller's menu entry,
 * check that the program's printer applies stored values to a spooled page, and check that the
 * calibration sheet prints without them. Each window takes a printer name, the settings path and a
 * text lookup, and a new PrinterCalibration on the same path reads back what was stored.
 */
#include "ControllerHost.h"
#include "CupsJobs.h"
#include "PageRaster.h"
#include "Patience.h"
#include "TestSupport.h"
#include "catalogue/SheetFit.h"
#include "print/CalibrationSheet.h"
#include "print/PrinterCalibration.h"
#include "print/ui/CalibrationController.h"
#include "print/ui/CalibrationWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

namespace {

using Values = PrinterCalibration::Values;

// Fills the four measurement fields in the window's order: offset across, offset down, line
// across, line down. typed must hold at least four entries, since indexes 0 to 3 are read without
// a check.
void type(CalibrationWindow& window, const QStringList& typed)
{
    window.OffsetAcross->setText(typed[0]);
    window.OffsetDown->setText(typed[1]);
    window.LineAcross->setText(typed[2]);
    window.LineDown->setText(typed[3]);
}

// Reads the four fields back in the same order type() writes them, so a test can compare what is
// shown with what was typed or stored.
QStringList fields(const CalibrationWindow& window)
{
    return {window.OffsetAcross->text(), window.OffsetDown->text(), window.LineAcross->text(), window.LineDown->text()};
}

// Values stored before the cases that need an earlier entry. The window shows the scale factors as
// measured lines of a 15 cm stroke: 15 × 1.002 = 15.03 and 15 × 0.998 = 14.97, as
// resetClearsThisPrinterOnly expects, while the offsets show as they are, 1 and -0.5.
const Values Earlier{1.0, -0.5, 1.002, 0.998};

} // namespace

class tst_CalibrationWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test. emplace destroys the previous QTemporaryDir, which removes it, so
    // every test starts without a Settings.ini at m_settings.
    void init()
    {
        m_dir.emplace();
        m_settings = m_dir->filePath("Settings.ini");
    }

    // A refused value names its field and leaves what was stored before as it was.
    void refusedInputStoresNothing_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("field");
        // Each row breaks exactly one field, leaving the others at their neutral values, and names
        // the label that the Result text must contain: a word, a 50 mm offset, an empty line and a
        // 5 cm line are all refused.
        QTest::newRow("word for an offset") << QStringList{"two", "0", "15", "15"} << "offset across (mm)";
        QTest::newRow("offset of 50 mm") << QStringList{"0", "50", "15", "15"} << "offset down (mm)";
        QTest::newRow("line left empty") << QStringList{"0", "0", "", "15"} << "line across (cm)";
        QTest::newRow("line of 5 cm") << QStringList{"0", "0", "15", "5"} << "line down (cm)";
    }
    void refusedInputStoresNothing()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, field);
        // Earlier is stored first, so the check below can show that a refused save leaves the
        // earlier entry as it was rather than clearing it.
        PrinterCalibration(m_settings).store("Office Laser", Earlier);
        CalibrationWindow window("Office Laser", m_settings, {});
        type(window, typed);
        window.Save->click();
        QVERIFY2(window.Result->text().contains(field), qPrintable(window.Result->text()));
        // A new PrinterCalibration reads the file again, so this compares what is on disk, not
        // what the window holds.
        QCOMPARE(PrinterCalibration(m_settings).read("Office Laser"), std::optional(Earlier));
        // The refused text stays in the fields, so the user can correct it instead of typing
        // everything again.
        QCOMPARE(fields(window), typed);
    }

    // Saved values apply to this printer only and are what its window shows when opened again.
    void saveStores()
    {
        CalibrationWindow window("Office Laser", m_settings, {});
        // With nothing stored, the fields show the neutral measurements: no offset and a 15 cm
        // line each way.
        QCOMPARE(fields(window), (QStringList{"0", "0", "15", "15"}));
        // The comma in "2,0" is accepted as a decimal sign. The value is stored as 2 and shown as
        // "2" when the window is opened again.
        type(window, {"2,0", "-1.5", "15.15", "14.85"});
        window.Save->click();
        QVERIFY(window.Result->text().startsWith("Saved"));
        PrinterCalibration stored(m_settings);
        QCOMPARE(stored.read("Office Laser"), std::optional(PrinterCalibration::fromMeasurements("2", "-1.5", "15.15", "14.85")));
        // Another printer's name reads as no value, so the save wrote only the Office Laser entry.
        QVERIFY(!stored.read("Photo Printer"));
        // A second window on the same file shows the stored values as measurements again, the form
        // they were typed in.
        QCOMPARE(fields(CalibrationWindow("Office Laser", m_settings, {})), (QStringList{"2", "-1.5", "15.15", "14.85"}));
    }

    void resetClearsThisPrinterOnly()
    {
        PrinterCalibration(m_settings).store("Office Laser", Earlier);
        PrinterCalibration(m_settings).store("Photo Printer", Earlier);
        CalibrationWindow window("Office Laser", m_settings, {});
        QCOMPARE(fields(window), (QStringList{"1", "-0.5", "15.03", "14.97"}));
        // Reset must remove the Office Laser entry only. The Photo Printer entry, stored with the
        // same values, is checked to stay.
        window.Reset->click();
        QVERIFY(!PrinterCalibration(m_settings).read("Office Laser"));
        QCOMPARE(PrinterCalibration(m_settings).read("Photo Printer"), std::optional(Earlier));
        // After the reset the fields go back to the neutral measurements, the same as a window
        // with nothing stored.
        QCOMPARE(fields(window), (QStringList{"0", "0", "15", "15"}));
        QVERIFY(window.Result->text().startsWith("Cleared"));
    }

    void unwritableSettingsSaySo()
    {
        // A directory at the settings path makes writing the file fail, so Save must say it did
        // not save and name the path.
        QVERIFY(QDir(m_dir->path()).mkdir("Settings.ini"));
        CalibrationWindow window("Office Laser", m_settings, {});
        type(window, {"1", "1", "15", "15"});
        window.Save->click();
        QVERIFY2(window.Result->text().startsWith("Not saved: ") && window.Result->text().contains(m_settings),
                 qPrintable(window.Result->text()));
    }

    void languageTexts()
    {
        const QHash<QString, QString> texts{{"CalSave", "Enregistrer"}, {"CalTitle", "Étalonnage"}};
        // For keys it lacks, the lookup returns an empty QString. The window then keeps its
        // built-in text, as the Reset button shows.
        CalibrationWindow window("Office Laser", m_settings, [&](const QString& key) { return texts.value(key); });
        QCOMPARE(window.Save->text(), QString("Enregistrer"));
        QCOMPARE(window.windowTitle(), QString("Étalonnage"));
        QCOMPARE(window.Reset->text(), QString("Reset"));
    }

    // The menu entry opens the window for the default printer.
    void entryOpensWindowForDefaultPrinter()
    {
        TESSALY_REQUIRE_CUPS();
        test::ControllerHost host(m_dir->path());
        QAction* entry = host.form.Calibration;
        CalibrationController controller(host.context());
        QVERIFY(entry->isEnabled());
        entry->trigger();
        auto* window = host.window.findChild<CalibrationWindow*>();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        // The expected caption holds only where the system's default printer is the queue named
        // PDF.
        QCOMPARE(window->PrinterName->text(), QString("Printer: PDF"));
        // Triggering the entry a second time must reuse the open window, not open a second one.
        entry->trigger();
        QCOMPARE(host.window.findChildren<CalibrationWindow*>().size(), 1);
        window->close();
        // TRY_VERIFY polls until the closed window is no longer among the host's children.
        TRY_VERIFY(!host.window.findChild<CalibrationWindow*>());
        QVERIFY(controller.open());
    }

    // The program's printer applies stored values once the controller is there.
    void programPrinterIsCalibrated()
    {
        TESSALY_REQUIRE_CUPS();
        test::ControllerHost host(m_dir->path());
        // Stores a shift of -2 mm across and -3 mm down for the PDF queue before the controller is
        // built, with lines of 15 cm, so no scaling.
        PrinterCalibration(host.settings.path()).store("PDF", PrinterCalibration::fromMeasurements("-2", "-3", "15", "15"));
        CalibrationController controller(host.context());
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        // The process id in the job title lets nextCupsPdf pick out this job's output among other
        // spooled files.
        const QString title = QStringLiteral("tstCalibrationWindow_%1").arg(QCoreApplication::applicationPid());
        host.printer.qprinter().setDocName(title);
        const test::CupsPdfFiles before = test::cupsPdfFiles();
        host.printer.setPaperSize(9);
        host.printer.setOrientation(1);
        // Draws a 4 × 3 cm red picture at 5.4, 6.4 cm of the layout.
        host.printer.drawPicture(red, SlotGeometry::fromCm({5.4, 6.4, 4, 3}));
        host.printer.endDocument();
        const QString output = test::nextCupsPdf(before, title);
        QVERIFY(!output.isEmpty());
        const QPointF origin = host.printer.qprinter().pageRect(QPrinter::Millimeter).topLeft() / 10.0;
        // Expected place: 5.4 - 0.2 = 5.2 and 6.4 - 0.3 = 6.3 cm from the printable area's corner,
        // the stored millimetres taken as centimetres. The size stays 4 × 3 because the lines of
        // 15 cm give a scale of 1.
        TESSALY_COMPARE_BOX(test::boxCm(test::rasterisePdf(output, 100), 100, test::near(Qt::red)),
                            QRectF(origin + QPointF(5.2, 6.3), QSizeF(4, 3)));
    }

    // The sheet measures the printer as it is, whatever is stored for it.
    void sheetPrintsUncalibrated()
    {
        TESSALY_REQUIRE_CUPS();
        // Large stored values, so any correction applied to the sheet would move its frame well
        // past the comparison's tolerance.
        PrinterCalibration(m_settings).store("PDF", PrinterCalibration::fromMeasurements("4", "4", "15.5", "15.5"));
        CalibrationWindow window("PDF", m_settings, {});
        const test::CupsPdfFiles before = test::cupsPdfFiles();
        window.PrintSheet->click();
        QCOMPARE(window.Result->text(), QString("Calibration sheet sent."));
        const QString output = test::nextCupsPdf(before, "Tessaly calibration sheet");
        QVERIFY(!output.isEmpty());
        QPrinter queue;
        queue.setPrinterName("PDF");
        queue.setPageSize(QPageSize(QPageSize::A4));
        // The sheet is laid out as if printing began at UnprintableMargin. The queue's real
        // printable corner differs from that by shift, and the frame is expected to move by that
        // alone.
        const QPointF shift =
            queue.pageRect(QPrinter::Millimeter).topLeft() / 10.0 - QPointF(1, 1) * UnprintableMargin.toCm();
        const double half = CalibrationSheet::StrokeCm / 2;
        TESSALY_COMPARE_BOX(test::boxCm(test::rasterisePdf(output, 200), 200, test::dark),
                            CalibrationSheet::Frame.adjusted(-half, -half, half, half).translated(shift));
    }

    void printingWithoutThatPrinterSaysSo()
    {
        // A queue name that is not installed must be reported in the Result label instead of being
        // sent.
        CalibrationWindow window("No Such Queue", m_settings, {});
        window.PrintSheet->click();
        QCOMPARE(window.Result->text(), QString("Status: 482 Printer error: No Such Queue is not installed"));
    }

private:
    // Optional, so init() can replace the directory before each test and its destructor removes
    // the previous one.
    std::optional<QTemporaryDir> m_dir;
    QString m_settings;
};

QTEST_MAIN(tst_CalibrationWindow)
#include "tst_CalibrationWindow.moc"
