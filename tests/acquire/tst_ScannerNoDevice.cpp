// The scanner window on a system where SANE finds no scanner at all.

#include "ModalHelper.h"
#include "SaneTestBackend.h"
#include "acquire/ui/Scanner.h"
#include "document/CoverSlots.h"
#include "ui/PictureDisplay.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

// SANE is set up once with no devices. Each row clicks one command and checks that exactly one
// message box appears and that nothing else changes.
class tst_ScannerNoDevice : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void commandsTellThereIsNoScanner_data();
    void commandsTellThereIsNoScanner();

private:
    QTemporaryDir m_config;
    QTemporaryDir m_home;
};

void tst_ScannerNoDevice::initTestCase()
{
    QVERIFY(m_config.isValid() && m_home.isValid());
    test::useSaneWithoutDevices(m_config);
}

void tst_ScannerNoDevice::commandsTellThereIsNoScanner_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("Select Source") << "Command1" << "Scanner Problem : No scanner found : 68";
    QTest::newRow("Acquire") << "Command3" << "Scanner Error! :No scanner found : 68";
}

void tst_ScannerNoDevice::commandsTellThereIsNoScanner()
{
    QFETCH(QString, button);
    QFETCH(QString, message);
    // Counts factory calls; it must stay 0, because a command that fails must not hand back to the
    // main window.
    int opened = 0;
    Scanner scanner(ProgramFolder(m_home.path()), [&opened]() -> CoverSlots* {
        ++opened;
        return nullptr;
    });
    scanner.show();
    QString shown;
    QStringList dialogs;
    // The class name of every modal is recorded, so a scan or source dialog opening before the
    // error would show up in `dialogs`. Only message boxes are answered.
    test::answerNextModal([&](QWidget* modal) {
        dialogs << modal->metaObject()->className();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shown = box->text();
            box->accept();
        }
    });
    scanner.findChild<QPushButton*>(button)->click();
    QCOMPARE(shown, message);
    QCOMPARE(dialogs, QStringList{QStringLiteral("QMessageBox")});
    QVERIFY(scanner.isVisible());
    QVERIFY(scanner.Picture3->picture().isNull());
    QVERIFY(!scanner.Command4->isVisible());
    // No scan bitmap may be left in the home folder.
    QVERIFY(QDir(m_home.path()).entryList({QStringLiteral("*.bmp")}).isEmpty());
    QCOMPARE(opened, 0);
}

QTEST_MAIN(tst_ScannerNoDevice)
#include "tst_ScannerNoDevice.moc"
