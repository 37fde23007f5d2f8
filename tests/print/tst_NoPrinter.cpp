/*
 * Checks printing with no printer on the system. Describing the default printer must throw error
 * 484. Each CoverPrinter print must report that error on the status line and log a started then
 * failed job. It must also write no setting and set no counter caption. PDF export must still
 * write a non-empty file. Window records every observer call in order so the assertions can
 * inspect the sequence afterwards.
 */
#include "NoPrinterMain.h"
#include "RecordingSettings.h"
#include "base/RuntimeError.h"
#include "print/CoverPrinter.h"
#include "print/QtPrinter.h"

#include <QGuiApplication>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

namespace {

// Records each status, job event and counter caption in the order CoverPrinter sends them.
struct Window : PrintObserver {
    QStringList statuses;
    QStringList jobs;
    QStringList counterCaptions;

    void showStatus(const QString& text) override { statuses << text; }
    void jobStarted(PrintJob) override { jobs << "started"; }
    void jobFinished(PrintJob, bool sent) override { jobs << (sent ? "sent" : "failed"); }
    void setCounterCaption(const QString& text) override { counterCaptions << text; }
};

CoverPrinter::Input dvd()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Both slots carry the same red picture, and the geometry is a landscape DVD layout.
    return {picture, picture, "Front", "Back",
            {{"0.4", "1.0", "27.5", "18.3"}, {"4.1", "3.1", "12.3", "18.4"}, Orientation::Landscape,
             "Standard DVD Cover By Tessaly v2"},
            1};
}

} // namespace

// Runs in a process whose CUPS client looks for a server that does not exist, so the system has
// no printer at all.
class tst_NoPrinter : public QObject {
    Q_OBJECT
private slots:
    void describeFails()
    {
        try {
            QtPrinter().describeDefault();
            QFAIL("a description without a printer");
        } catch (const RuntimeError& error) {
            QCOMPARE(error.number, 484);
            QCOMPARE(error.description, QString("There is no default printer installed."));
        }
    }

    // Every print stops at its first printer setting, whichever that is.
    void printStopsAtFirstSetting_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("blackAndWhite");
        QTest::newRow("slot 1, colour mode first") << 1 << "0";
        QTest::newRow("slot 2, quality first") << 2 << "unset";
        QTest::newRow("both, monochrome") << 0 << "1";
    }
    void printStopsAtFirstSetting()
    {
        QFETCH(int, slot);
        QFETCH(QString, blackAndWhite);
        // PrintedToDate starts at 12; the empty writes check below shows that a failed print
        // leaves it untouched.
        test::RecordingSettings settings({{"PrintQuality", "-3"}, {"PrintInB/W", blackAndWhite}, {"PrintedToDate", "12"}});
        Window window;
        QtPrinter system;
        CoverPrinter printer(system, settings, window);
        // Slot 0 stands for printing both slots on one sheet.
        if (slot == 0)
            printer.PrintBothSlots(dvd());
        else
            printer.PrintSlot(slot, dvd());
        QCOMPARE(window.statuses.last(), QString("Status: 484 There is no default printer installed."));
        // The failure must come before sending starts.
        QVERIFY(!window.statuses.contains("Status: Sending....."));
        QVERIFY(settings.writes.isEmpty());
        QVERIFY(window.counterCaptions.isEmpty());
        QCOMPARE(window.jobs, (QStringList{"started", "failed"}));
    }

    // A PDF needs no printer.
    void exportStillWorks()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("cover.pdf");
        test::RecordingSettings settings({{"PrintQuality", "-3"}, {"PrintInB/W", "0"}});
        Window window;
        QtPrinter system;
        CoverPrinter printer(system, settings, window);
        // The PDF target is made without consulting the system printer, so the export does not
        // depend on one.
        auto pdf = QtPrinter::forPdf(file);
        printer.exportPdf(*pdf, dvd());
        QVERIFY(QFile(file).size() > 0);
    }
};

TESSALY_NO_PRINTER_MAIN(tst_NoPrinter, QGuiApplication)

#include "tst_NoPrinter.moc"
