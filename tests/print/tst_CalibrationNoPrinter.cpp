#include "NoPrinterMain.h"
#include "ControllerHost.h"
#include "PageRaster.h"
#include "ShownSheet.h"
#include "print/CalibrationSheet.h"
#include "print/ui/CalibrationController.h"
#include "print/ui/CalibrationWindow.h"
#include "print/ui/NoPrinterNote.h"

#include <QApplication>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

// Runs in a process whose CUPS client looks for a server that does not exist, so the system has
// no printer at all.
class tst_CalibrationNoPrinter : public QObject {
    Q_OBJECT
private slots:
    // The window shows the sheet on A4 as an export holds it, says why, and calibrates nothing.
    void entryShowsTheSheetAsExported()
    {
        QTemporaryDir dir;
        test::ControllerHost host(dir.path());
        QAction* entry = host.form.Calibration;
        CalibrationController controller(host.context());
        entry->trigger();
        auto* window = host.window.findChild<CalibrationWindow*>();
        QVERIFY(window && window->isVisible());
        QVERIFY(window->NoPrinter && window->NoPrinter->isVisible());
        QCOMPARE(window->NoPrinter->text(),
                 QStringLiteral("No printer is installed: this is the A4 sheet as a PDF export prints it. Add a printer "
                                "in the system's printer settings to print."));
        QVERIFY(!window->PrinterName->isVisible());
        for (QWidget* control : std::initializer_list<QWidget*>{window->PrintSheet, window->OffsetAcross, window->OffsetDown,
                                                                window->LineAcross, window->LineDown, window->Save,
                                                                window->Reset})
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        QVERIFY(window->Close->isEnabled());

        QVERIFY(window->SheetPreview && window->SheetPreview->isVisible());
        QCOMPARE(window->sheetPrinter()->pageLayout().pageSize().id(), QPageSize::A4);
        QCOMPARE(window->SheetPreview->pageCount(), 1);
        constexpr int Dpi = 100;
        const QImage shown = test::shownSheet(*window->SheetPreview, *window->sheetPrinter(), Dpi);
        QVERIFY(!shown.isNull());
        const QSizeF sheet = test::pageSizeCm(shown, Dpi);
        QVERIFY(qAbs(sheet.width() - 21.0) < 0.05 && qAbs(sheet.height() - 29.7) < 0.05);
        // The frame at its place from the paper's edges, as on an exported sheet: everything lies within it.
        const double half = CalibrationSheet::StrokeCm / 2;
        TESSALY_COMPARE_BOX(test::boxCm(shown, Dpi, test::dark),
                            CalibrationSheet::Frame.adjusted(-half, -half, half, half));
        QVERIFY(window->Result->text().isEmpty());
    }
};

TESSALY_NO_PRINTER_MAIN(tst_CalibrationNoPrinter, QApplication)

#include "tst_CalibrationNoPrinter.moc"
