#include "ModalHelper.h"
#include "Patience.h"
#include "ModeControls.h"
#include "ui/PictureButton.h"
#include "ui/PictureDisplay.h"
#include "app/ui/mode.h"
#include "print/QtPrinter.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

namespace {
test::ModeControls ui(const QWidget& w)
{
    return test::ModeControls(w);
}

// The next modal window is a message box whose text lands in message; it is accepted.
void acceptNextMessage(QString& message)
{
    test::answerNextModal([&message](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        message = box ? box->text() : QString();
        if (box)
            box->accept();
    });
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
        w.document().setPicture(1, picture);
        w.document().enableButtons(1);
        const auto shownNotices = [&w] {
            int shown = 0;
            for (QMessageBox* box : w.findChildren<QMessageBox*>(QStringLiteral("ActionNotice")))
                shown += box->isVisible() ? 1 : 0;
            return shown;
        };
        QString message;
        acceptNextMessage(message);
        QTest::mouseClick(ui(w).print1, Qt::LeftButton);
        QCOMPARE(w.statusLine().text(), QStringLiteral("Status: 484 There is no default printer installed."));
        TRY_COMPARE(message, QStringLiteral("484 There is no default printer installed."));
        TRY_COMPARE(shownNotices(), 0);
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

        QTest::mouseClick(w.findChild<QRadioButton*>(QStringLiteral("Option1_0")), Qt::LeftButton);
        QCOMPARE(w.layout().orientation, Orientation::Portrait);
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        w.document().setPicture(1, picture);
        w.document().setPicture(2, picture);
        QTest::mouseClick(ui(w).PrintBoth, Qt::LeftButton);
        QCOMPARE(w.statusLine().text(), QStringLiteral("Status: 484 There is no default printer installed."));
        QVERIFY(ui(w).PrintBoth->isEnabled());
        QFile settings(dir.path() + QStringLiteral("/Settings.ini"));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(!settings.readAll().contains("PrintedToDate"));

        QString message;
        acceptNextMessage(message);
        ui(w).PrintSet->trigger();
        QCOMPARE(message, QStringLiteral("Error Opening Printer Settings There is no default printer installed. 484"));
    }

    // Without a printer there is no printable area to show: the preview says so and stays shut.
    void previewWithoutPrinter()
    {
        QTemporaryDir dir;
        QtPrinter printer;
        mode w(ProgramFolder(dir.path()), printer);
        w.load();
        QString message;
        acceptNextMessage(message);
        QTest::mouseClick(w.findChild<QWidget*>(QStringLiteral("PrintPreviewButton")), Qt::LeftButton);
        QCOMPARE(message, QStringLiteral("Error Opening Print Preview There is no default printer installed. 484"));
        QVERIFY(!w.findChild<QDialog*>(QStringLiteral("PrintPreviewWindow")));
    }
};

int main(int argc, char** argv)
{
    qputenv("CUPS_SERVER", "/nonexistent/tessaly-test/cups.sock");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tst_modeNoPrinter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_modeNoPrinter.moc"
