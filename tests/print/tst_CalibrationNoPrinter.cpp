#include "NoPrinterMain.h"
#include "ControllerHost.h"
#include "ModalHelper.h"
#include "print/ui/CalibrationController.h"
#include "print/ui/CalibrationWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

// Runs in a process whose CUPS client looks for a server that does not exist, so the system has
// no printer at all.
class tst_CalibrationNoPrinter : public QObject {
    Q_OBJECT
private slots:
    void entrySaysThereIsNoPrinter()
    {
        QTemporaryDir dir;
        test::ControllerHost host(dir.path());
        QAction* entry = host.addEntry("Calibration", "Printer Calibration…");
        CalibrationController controller(host.context());
        QString said;
        test::answerNextMessageBox([&said](QMessageBox* box) {
            said = box->text();
            box->accept();
        });
        entry->trigger();
        QCOMPARE(said, QString("There is no default printer installed.\nInstall a printer, then calibrate it here."));
        QVERIFY(!host.window.findChild<CalibrationWindow*>());
    }
};

TESSALY_NO_PRINTER_MAIN(tst_CalibrationNoPrinter, QApplication)

#include "tst_CalibrationNoPrinter.moc"
