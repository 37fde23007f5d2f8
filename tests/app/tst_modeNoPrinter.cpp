/*
 * Tests the main window on a system with no printer, by pointing the print server lookup at a
 * socket path that does not exist before the application starts. Each test builds its own window
 * over a temporary program folder and finds controls through ModeControls or by object name.
 * Printing is expected to fail with a status line and one accepted message box. Printer Settings
 * is expected to show help text. The print preview is expected to show an A4 sheet whose red, blue
 * and dark boxes match those in a PDF export of the same cover.
 */
#include "ModalHelper.h"
#include "Patience.h"
#include "ModeControls.h"
#include "PageRaster.h"
#include "ShownSheet.h"
#include "print/DocumentPrint.h"
#include "ui/PictureButton.h"
#include "ui/PictureDisplay.h"
#include "app/ui/mode.h"
#include "print/CoverPrinter.h"
#include "print/QtPrinter.h"
#include "print/ui/NoPrinterNote.h"
#include "print/ui/PrintPreview.h"
#include "settings/SettingsFile.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

namespace {
// Builds a fresh ModeControls over w on each call, so tests write ui(w).control instead of keeping
// a handle.
test::ModeControls ui(const QWidget& w)
{
    return test::ModeControls(w);
}

// The next modal window is a message box whose text lands in message; it is accepted.
void acceptNextMessage(QString& message, QString* title = nullptr)
{
    // The handler is registered before the action that opens the modal, and it captures message by
    // reference. A modal that is not a QMessageBox leaves message empty and is not accepted.
    test::answerNextModal([&message, title](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        message = box ? box->text() : QString();
        if (box && title)
            *title = box->windowTitle();
        if (box)
            box->accept();
    });
}

// The shown sheet and the exported PDF are rasterised at the same resolution, so their centimetre
// sizes and boxes can be compared directly.
constexpr int Dpi = 100;

QImage solid(QColor colour)
{
    // Each colour fills the whole picture, so the tests can find where a picture was placed by
    // looking for that colour.
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Drops status text, so the PDF export can run without a window to report to.
struct NoWindow : PrintObserver {
    void showStatus(const QString&) override {}
};

bool sameSize(QSizeF actualCm, QSizeF expectedCm)
{
    // Allows 0.05 cm per side: 21.02 x 29.68 passes against 21.0 x 29.7, while 21.1 does not.
    if (qAbs(actualCm.width() - expectedCm.width()) < 0.05 && qAbs(actualCm.height() - expectedCm.height()) < 0.05)
        return true;
    // Logs both sizes before returning false, so a failed QVERIFY shows the numbers.
    qWarning("%g x %g cm, not %g x %g cm", actualCm.width(), actualCm.height(), expectedCm.width(), expectedCm.height());
    return false;
}

} // namespace

// The main window on a system without any printer: its CUPS client looks for a server that
// does not exist.
class tst_modeNoPrinter : public QObject {
    Q_OBJECT
private slots:
    // The status line may cut it; a box says it in full, once however often it happens.
    void missingPrinterIsToldOnce()
    {
        QTemporaryDir dir;
        QtPrinter printer;
        mode w(ProgramFolder(dir.path()), printer);
        w.load();
        w.show();
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        w.document().loadPicture(1, picture, QString());
        // Counts only visible ActionNotice boxes, so a box that has been accepted and hidden does
        // not count.
        const auto shownNotices = [&w] {
            int shown = 0;
            for (QMessageBox* box : w.findChildren<QMessageBox*>(QStringLiteral("ActionNotice")))
                shown += box->isVisible() ? 1 : 0;
            return shown;
        };
        QString message;
        // Armed before the click, because the box opens while the click is being handled.
        acceptNextMessage(message);
        QTest::mouseClick(ui(w).print1, Qt::LeftButton);
        QCOMPARE(w.statusLine().text(), QStringLiteral("Status: 484 There is no default printer installed."));
        // TRY_COMPARE waits for the event loop to deliver the box's text.
        TRY_COMPARE(message, QStringLiteral("484 There is no default printer installed."));
        TRY_COMPARE(shownNotices(), 0);
        // A second click repeats the same status, and no ActionNotice box may remain visible.
        QTest::mouseClick(ui(w).print1, Qt::LeftButton);
        QCOMPARE(w.statusLine().text(), QStringLiteral("Status: 484 There is no default printer installed."));
        QCOMPARE(shownNotices(), 0);
    }

    void windowWorksWithoutPrinter()
    {
        QTemporaryDir dir;
        QtPrinter printer;
        mode w(ProgramFolder(dir.path()), printer);
        w.load();
        QCOMPARE(ui(w).FoundPrinter->text(), QStringLiteral("Default Printer Not Found !!!"));

        // Option1_0 selects portrait, as the next check confirms.
        QTest::mouseClick(w.findChild<QRadioButton*>(QStringLiteral("Option1_0")), Qt::LeftButton);
        QCOMPARE(w.layout().orientation, Orientation::Portrait);
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        w.document().loadPicture(1, picture, QString());
        w.document().setPicture(2, picture);
        // Both pictures are loaded, so the failure comes from the missing printer and not from an
        // empty cover.
        QTest::mouseClick(ui(w).PrintBoth, Qt::LeftButton);
        QCOMPARE(w.statusLine().text(), QStringLiteral("Status: 484 There is no default printer installed."));
        // The button stays enabled after the failure, so the user can try again.
        QVERIFY(ui(w).PrintBoth->isEnabled());
        QFile settings(dir.path() + QStringLiteral("/Settings.ini"));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        // A failed print must not write a print date into the settings file.
        QVERIFY(!settings.readAll().contains("PrintedToDate"));

        // Printer Settings says how to add a printer instead of a dialog with nothing to choose.
        QString message, title;
        // Armed before trigger, because PrintSet opens its box inside that call.
        acceptNextMessage(message, &title);
        ui(w).PrintSet->trigger();
        QCOMPARE(title, QStringLiteral("Printer Settings"));
        QCOMPARE(message, QStringLiteral("No printer is installed. To add one, open the system's printer settings (for "
                                         "example Settings > Printers) or the page http://localhost:631 in a web "
                                         "browser."));
    }

    // Without a printer the preview shows on A4 the sheet a PDF export of the cover holds, says why,
    // and offers nothing to print.
    void previewWithoutPrinter_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QSizeF>("sheetCm");
        // Each row gives a cover type as listed in the combo box and the expected sheet size in
        // cm: A4 portrait is 21 x 29.7, landscape is 29.7 x 21.
        QTest::newRow("CD case, portrait") << "CD Jewel Case Front/Back" << QSizeF(21.0, 29.7);
        QTest::newRow("paper sleeve, landscape") << "HM Paper/Card Sleeve" << QSizeF(29.7, 21.0);
    }
    void previewWithoutPrinter()
    {
        QFETCH(QString, type);
        QFETCH(QSizeF, sheetCm);
        QTemporaryDir dir;
        QtPrinter printer;
        mode w(ProgramFolder(dir.path()), printer);
        w.load();
        QComboBox* types = ui(w).CoverType;
        const int index = types->findText(type);
        QVERIFY2(index >= 0, qPrintable(type));
        types->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the
        // window's handler as a user's choice would.
        emit types->activated(index);
        // Distinct colours let each picture's box be found separately in both rasters.
        w.document().setPicture(1, solid(Qt::red));
        w.document().setPicture(2, solid(Qt::blue));

        QTest::mouseClick(w.findChild<QWidget*>(QStringLiteral("PrintPreviewButton")), Qt::LeftButton);
        auto* preview = w.findChild<PrintPreview*>();
        QVERIFY(preview && preview->isVisible());
        QVERIFY(preview->NoPrinter->isVisible());
        QCOMPARE(preview->NoPrinter->text(),
                 QStringLiteral("No printer is installed: this is the A4 sheet as a PDF export prints it. Add a printer "
                                "in the system's printer settings to print."));
        QVERIFY(!preview->PreviewMessage->isVisible());
        QVERIFY(!preview->PreviewPrint->isEnabled());
        // Even without a printer, the preview's page size is A4.
        QCOMPARE(preview->printer().pageLayout().pageSize().id(), QPageSize::A4);
        QCOMPARE(preview->PreviewPage->pageCount(), 1);
        const QImage shown = test::shownSheet(*preview->PreviewPage, preview->printer(), Dpi);
        QVERIFY(!shown.isNull());
        QVERIFY(sameSize(test::pageSizeCm(shown, Dpi), sheetCm));

        // The sheet an export of the same cover holds.
        const QString file = dir.filePath(QStringLiteral("export.pdf"));
        // The export reads the same settings file that the window loaded from this folder.
        SettingsFile settings(ProgramFolder(dir.path()).settingsFile());
        NoWindow none;
        auto pdf = QtPrinter::forPdf(file);
        // Exports the window's current document to the PDF file, with the PDF printer passed both
        // to CoverPrinter and to exportPdf.
        CoverPrinter(*pdf, settings, none).exportPdf(*pdf, DocumentPrint::input(w.document(), CopyCount::Unset));
        const QImage exported = test::rasterisePdf(file, Dpi);
        QVERIFY(!exported.isNull());
        QVERIFY(sameSize(test::pageSizeCm(exported, Dpi), sheetCm));
        // The std::function gives the initializer list one common type for the two colour matchers
        // and test::dark. Each match must find a box on the preview that equals the one in the
        // export.
        for (const auto& match : {test::near(Qt::red), test::near(Qt::blue), std::function<bool(QRgb)>(test::dark)}) {
            const QRectF shownBox = test::boxCm(shown, Dpi, match);
            QVERIFY(!shownBox.isEmpty());
            TESSALY_COMPARE_BOX(shownBox, test::boxCm(exported, Dpi, match));
        }
    }
};

int main(int argc, char** argv)
{
    // Both variables are set before QApplication is built: the print library then looks for its
    // server at a missing path, and the offscreen platform needs no display.
    qputenv("CUPS_SERVER", "/nonexistent/tessaly-test/cups.sock");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tst_modeNoPrinter test;
    // qExec runs each private slot, and runs previewWithoutPrinter once for each row of its data
    // function.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_modeNoPrinter.moc"
