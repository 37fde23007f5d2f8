// The scanner window with real scans from the SANE `test` backend: opening from the main
// window's menu, scanning, cancelling, importing into either slot, saving and leaving.

#include "ModalHelper.h"
#include "Patience.h"
#include "SaneTestBackend.h"
#include "acquire/SaneLibrary.h"
#include "acquire/SaneScanner.h"
#include "acquire/ui/ScanDialog.h"
#include "acquire/ui/Scanner.h"
#include "ui/ModeForm.h"
#include "acquire/ui/ScannerController.h"
#include "acquire/ui/SourceDialog.h"
#include "ReturnedCover.h"
#include "document/CoverDocument.h"
#include "document/CoverHistory.h"
#include "document/StatusLine.h"
#include "ui/PictureButton.h"
#include "ui/PictureDisplay.h"
#include "app/ui/mode.h"
#include "print/QtPrinter.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace tessaly;

namespace {

// Converts a length in millimetres to the pixel count at `dpi`, rounding down the way the scanned
// image sizes come out. For example, 50 mm at 100 dpi is 50 / 25.4 * 100 = 196.85, which floors to
// 196.
int pixels(double mm, int dpi)
{
    return int(std::floor(mm / 25.4 * dpi));
}

// What a test enters in the scan dialog. pixels() reads the area's extents as millimetres. The
// defaults are colour, 75 dpi and the area from 0,0 to 200,200.
struct ScanChoice {
    QString mode = QStringLiteral("Color");
    int dpi = 75;
    ScanArea area{0, 0, 200, 200};
};

// Fills in the next scan dialog and starts the scan; `seen` gets the dialog's first state.
void scanInNextDialog(const ScanChoice& choice, std::function<void(ScanDialog*)> seen = {})
{
    // Must be set up before the click that opens the scan dialog; the callback receives whatever
    // modal widget appears next.
    test::answerNextModal([choice, seen](QWidget* modal) {
        auto* dialog = qobject_cast<ScanDialog*>(modal);
        // QVERIFY returns from the lambda, not from the test function. A wrong dialog therefore
        // leaves the fields untouched and the scan unstarted, and the test's later checks fail
        // instead.
        QVERIFY(dialog);
        // `seen` runs before any field is changed, so it observes the values the dialog
        // preselected on its own.
        if (seen)
            seen(dialog);
        dialog->ScanMode->setCurrentText(choice.mode);
        // findData looks the dpi up in the resolution entries' item data. A dpi that is not listed
        // gives -1, which clears the selection.
        dialog->ScanResolution->setCurrentIndex(dialog->ScanResolution->findData(choice.dpi));
        dialog->AreaLeft->setValue(choice.area.left);
        dialog->AreaTop->setValue(choice.area.top);
        dialog->AreaRight->setValue(choice.area.right);
        dialog->AreaBottom->setValue(choice.area.bottom);
        dialog->ScanButton->click();
    });
}

// Records the text of the next message box and closes it; other dialogs open meanwhile (the
// scan dialog the box comes from) are left alone.
void readNextMessage(QString* text)
{
    // The text is written through the pointer when the box appears, so the caller's string must
    // still exist at that point.
    test::answerNextMessageBox([text](QMessageBox* box) {
        *text = box->text();
        box->accept();
    });
}

} // namespace

// The SANE test backend is configured once for the whole run. Each test gets a fresh home folder
// from init(), and any Scanner still alive is deleted in cleanup().
class tst_Scanner : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menuEntryOpensScannerInPlaceOfMainWindow();
    void acquireShowsScanOfChosenSizeAndDeletesScanFile_data();
    void acquireShowsScanOfChosenSizeAndDeletesScanFile();
    void cancelMidScanKeepsEarlierScan();
    void importIntoSlot_data();
    void importIntoSlot();
    void closingWithoutImportOpensEmptyMainWindow();
    void saveAsFile_data();
    void saveAsFile();
    void scanIntoUnwritableFolderFailsWithMessage();
    void selectSourceRemembersChoice();
    void languageTexts();
    void endToEndFromMainWindowMenuToSlotTwo();

private:
    Scanner* makeScanner(const QString& folder);

    // m_config holds the SANE configuration for the whole run. m_home is recreated per test, so
    // scan files, settings and saved bitmaps never carry over between tests.
    QTemporaryDir m_config;
    std::unique_ptr<QTemporaryDir> m_home;
    // The cover built when the Scanner asks for the main window back; it stays null until the
    // factory in makeScanner() is called.
    std::unique_ptr<test::ReturnedCover> m_reopened;
    // Counts calls to the main-window factory; tests check it stays 0 until an import or close,
    // and then becomes 1.
    int m_mainWindowsOpened = 0;
    // Goes null when the Scanner deletes itself, which several tests wait for with TRY_VERIFY. In
    // that case the delete in cleanup() acts on null and does nothing.
    QPointer<Scanner> m_scanner;
};

void tst_Scanner::initTestCase()
{
    // The backend is asked for two devices, so Select Source lists two entries, and for a colour
    // pattern. Reads are limited in size and delayed, so a large scan runs slowly enough to be
    // cancelled part-way.
    QVERIFY(m_config.isValid());
    test::useSaneTestBackend(m_config,
                             {QStringLiteral("number_of_devices 2"), QStringLiteral("test-picture \"Color pattern\""),
                              QStringLiteral("read-limit true"), QStringLiteral("read-limit-size 65536"),
                              QStringLiteral("read-delay true"), QStringLiteral("read-delay-duration 1000")});
}

void tst_Scanner::init()
{
    // Replacing the pointer destroys the previous test's QTemporaryDir, which removes its files.
    m_home = std::make_unique<QTemporaryDir>();
    // Drops any cover the previous test's scanner handed back, so `m_reopened` is null until this
    // test's factory runs.
    m_reopened.reset();
    m_mainWindowsOpened = 0;
}

void tst_Scanner::cleanup()
{
    delete m_scanner;
}

// Builds a Scanner on `folder` together with the factory it calls when it leaves. Each factory
// call bumps the counter, builds a fresh ReturnedCover with settings in the home folder, and
// returns its target so an import lands there.
Scanner* tst_Scanner::makeScanner(const QString& folder)
{
    m_scanner = new Scanner(ProgramFolder(folder), [this] {
        ++m_mainWindowsOpened;
        m_reopened = std::make_unique<test::ReturnedCover>(m_home->filePath(QStringLiteral("Settings.ini")));
        return &m_reopened->target;
    });
    // Shown so that visibility checks on its buttons are meaningful; children of a hidden window
    // never report themselves visible.
    m_scanner->show();
    return m_scanner;
}

// Builds the parts of a main window by hand and wires a ScannerController to its form. Triggering
// the scanner entry must create the Temp folder, hide the main window and show a Scanner on which
// only Select Source and Acquire are offered.
void tst_Scanner::menuEntryOpensScannerInPlaceOfMainWindow()
{
    const ProgramFolder folder(m_home->path());
    SettingsFile settings(folder.settingsFile());
    CoverDocument document;
    CoverHistory history(document);
    StatusLine status;
    QtPrinter printer;
    QPointer<QMainWindow> window = new QMainWindow;
    // Delete-on-close together with the QPointer lets the test tell a hidden window apart from a
    // destroyed one.
    window->setAttribute(Qt::WA_DeleteOnClose);
    ModeForm form;
    form.setupForm(window);
    QAction* entry = form.FrScanner;
    window->show();
    // Parented to the window, so the controller goes away when the window is deleted at the end of
    // the test.
    new ScannerController({form, *window, document, history, status, settings, folder, printer}, {}, window);
    QVERIFY(entry->isEnabled());
    entry->trigger();
    QVERIFY(QDir(m_home->filePath(QStringLiteral("Temp"))).exists());
    // The main window waits, hidden, with its cover.
    QVERIFY(window && !window->isVisible());
    // No handle to the new Scanner is returned, so it is looked up among the top-level widgets;
    // the lambda yields the first Scanner it finds, or null.
    m_scanner = qobject_cast<Scanner*>(QApplication::topLevelWidgets().isEmpty() ? nullptr : [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Scanner*>(w))
                return w;
        return static_cast<QWidget*>(nullptr);
    }());
    QVERIFY(m_scanner);
    QVERIFY(m_scanner->isVisible());
    // Before any scan, the import and save buttons and the full-size picture must stay hidden.
    for (auto* hidden : {m_scanner->Command4, m_scanner->Command5, m_scanner->Command6})
        QVERIFY(!hidden->isVisible());
    QVERIFY(!m_scanner->Picture3->isVisible());
    QCOMPARE(m_scanner->Command1->text(), QStringLiteral("Select Source"));
    QCOMPARE(m_scanner->Command3->text(), QStringLiteral("Acquire"));
    // The controller goes with the window; `m_scanner`, if still alive, is deleted in cleanup().
    delete window;
}

// Rows cover part of the bed, grey mode, and the highest resolution on the whole bed. For the
// first row, 50 × 80 mm at 100 dpi is expected to give 196 × 314 pixels.
void tst_Scanner::acquireShowsScanOfChosenSizeAndDeletesScanFile_data()
{
    QTest::addColumn<ScanChoice>("choice");
    QTest::newRow("colour 100 dpi part of the bed") << ScanChoice{QStringLiteral("Color"), 100, {10, 20, 60, 100}};
    QTest::newRow("grey 150 dpi") << ScanChoice{QStringLiteral("Gray"), 150, {0, 0, 40, 30}};
    QTest::newRow("colour 600 dpi whole bed") << ScanChoice{QStringLiteral("Color"), 600, {0, 0, 200, 200}};
}

void tst_Scanner::acquireShowsScanOfChosenSizeAndDeletesScanFile()
{
    QFETCH(ScanChoice, choice);
    Scanner* scanner = makeScanner(m_home->path());
    QString preselectedMode;
    int preselectedDpi = 0;
    ScanArea preselectedArea;
    scanInNextDialog(choice, [&](ScanDialog* dialog) {
        preselectedMode = dialog->ScanMode->currentText();
        preselectedDpi = dialog->ScanResolution->currentData().toInt();
        preselectedArea = {dialog->AreaLeft->value(), dialog->AreaTop->value(), dialog->AreaRight->value(),
                           dialog->AreaBottom->value()};
    });
    scanner->Command3->click();
    QCOMPARE(preselectedMode, QStringLiteral("Color"));
    QCOMPARE(preselectedDpi, 300);
    QCOMPARE(preselectedArea, (ScanArea{0, 0, 200, 200}));
    // For the grey row, 40 mm at 150 dpi is 236.2, which floors to 236 wide, and 30 mm is 177.2,
    // which floors to 177 high. The whole-bed 600 dpi row gives 200 / 25.4 * 600 = 4724.4, so 4724
    // square.
    const QSize expected(pixels(choice.area.right - choice.area.left, choice.dpi),
                         pixels(choice.area.bottom - choice.area.top, choice.dpi));
    QCOMPARE(scanner->Picture3->picture().size(), expected);
    QCOMPARE(scanner->Picture3->size(), expected);
    QCOMPARE(scanner->Image1->picture().size(), expected);
    // The thumbnail widget keeps this size no matter how large the scan is.
    QCOMPARE(scanner->Image1->size(), QSize(233, 305));
    for (auto* shown : {scanner->Command4, scanner->Command5, scanner->Command6})
        QVERIFY(shown->isVisible());
    // The scan reaches the window through the file at scanFile(), which must be removed once the
    // picture is loaded.
    QVERIFY(!QFile::exists(scanner->scanFile()));
}

// A first 75 dpi scan of 100 mm square gives 295 × 295 pixels. A second scan at 1200 dpi is then
// cancelled once its progress has moved but before it is full. The earlier picture, the import
// button and the absence of a scan file must all survive the cancel.
void tst_Scanner::cancelMidScanKeepsEarlierScan()
{
    Scanner* scanner = makeScanner(m_home->path());
    scanInNextDialog({QStringLiteral("Color"), 75, {0, 0, 100, 100}});
    scanner->Command3->click();
    const QImage earlier = scanner->Picture3->picture();
    QCOMPARE(earlier.size(), QSize(pixels(100, 75), pixels(100, 75)));

    // A slow, large scan, cancelled once the progress bar moves.
    bool cancelledMidScan = false;
    test::answerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<ScanDialog*>(modal);
        QVERIFY(dialog);
        dialog->ScanResolution->setCurrentIndex(dialog->ScanResolution->findData(1200));
        dialog->ScanButton->click();
        // Waits until the slowed backend has delivered some data, so the cancel happens during the
        // scan rather than before it starts.
        TRY_VERIFY(dialog->ScanProgress->value() > 0);
        // Records whether the bar was still short of its maximum at cancel time, so a scan that
        // finished before the click does not count as cancelled mid-scan.
        cancelledMidScan = dialog->ScanProgress->value() < dialog->ScanProgress->maximum();
        dialog->CancelButton->click();
    });
    scanner->Command3->click();
    QVERIFY(cancelledMidScan);
    // The scan dialog must have closed on cancel, leaving no modal window behind.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(scanner->Picture3->picture(), earlier);
    QCOMPARE(scanner->Image1->picture(), earlier);
    QVERIFY(scanner->Command4->isVisible());
    QVERIFY(!QFile::exists(scanner->scanFile()));
}

void tst_Scanner::importIntoSlot_data()
{
    // Each row pairs a slot number with the object name of the button that imports into that slot.
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("button");
    QTest::newRow("front") << 1 << "Command4";
    QTest::newRow("back") << 2 << "Command5";
}

// After one scan, the row's button must call the factory exactly once and put the scan into that
// slot only, marked as opened. It also gives the slot an info line. For example, 120 × 170 mm at
// 75 dpi is 354 × 501 pixels, so the line is "354x501  24bit". Afterwards the scanner deletes
// itself.
void tst_Scanner::importIntoSlot()
{
    QFETCH(int, slot);
    QFETCH(QString, button);
    Scanner* scanner = makeScanner(m_home->path());
    scanInNextDialog({QStringLiteral("Color"), 75, {0, 0, 120, 170}});
    scanner->Command3->click();
    const QImage scan = scanner->Picture3->picture();
    QVERIFY(!scan.isNull());
    QCOMPARE(m_mainWindowsOpened, 0);
    scanner->findChild<QPushButton*>(button)->click();
    QCOMPARE(m_mainWindowsOpened, 1);
    QVERIFY(m_reopened);
    const CoverDocument& cover = m_reopened->document;
    QCOMPARE(cover.picture(slot), scan);
    // `3 - slot` is the other slot: 1 gives 2 and 2 gives 1.
    QVERIFY(!cover.pictureOpened(3 - slot));
    QVERIFY(cover.pictureOpened(slot));
    QVERIFY(!cover.pictureOpened(3 - slot));
    // A scan gets its information line like an opened file.
    QCOMPARE(cover.infoLine(slot), QStringLiteral("%1x%2  24bit").arg(scan.width()).arg(scan.height()));
    TRY_VERIFY(!m_scanner);
}

void tst_Scanner::closingWithoutImportOpensEmptyMainWindow()
{
    Scanner* scanner = makeScanner(m_home->path());
    scanInNextDialog({QStringLiteral("Color"), 75, {0, 0, 50, 50}});
    scanner->Command3->click();
    QVERIFY(!scanner->Picture3->picture().isNull());
    // Clicking `miniprog` must leave the window visible and not minimised.
    QTest::mouseClick(scanner->miniprog, Qt::LeftButton);
    QVERIFY(scanner->isVisible());
    QVERIFY(!scanner->isMinimized());
    // Closing without importing still brings back a main window, once, with both slots empty and
    // unopened even though a scan was showing.
    QTest::mouseClick(scanner->CloseProg, Qt::LeftButton);
    QCOMPARE(m_mainWindowsOpened, 1);
    QVERIFY(!m_reopened->document.hasPicture(1));
    QVERIFY(!m_reopened->document.hasPicture(2));
    QVERIFY(!m_reopened->document.pictureOpened(1) && !m_reopened->document.pictureOpened(2));
    TRY_VERIFY(!m_scanner);
}

void tst_Scanner::saveAsFile_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("message");
    // ".bmp" is appended unless the name already ends in .bmp in any letter case, so "scan.jpg"
    // becomes "scan.jpg.bmp". A folder that does not exist writes nothing, and the row gives the
    // exact error text to expect.
    QTest::newRow("name without extension") << "scan" << "scan.bmp" << "Save Complete";
    QTest::newRow("name with .bmp keeps it once") << "scan.bmp" << "scan.bmp" << "Save Complete";
    QTest::newRow("capital .BMP") << "Scan.BMP" << "Scan.BMP" << "Save Complete";
    QTest::newRow("other extension still a bitmap") << "scan.jpg" << "scan.jpg.bmp" << "Save Complete";
    QTest::newRow("missing folder") << "nowhere/scan" << "" << "Error Saving.. Path not found 76";
}

// The save dialog is answered by typing a full path into its name field. The message box that
// follows is caught by readNextMessage, which is registered from inside the first answer so that
// it waits for the box shown after the file dialog. Afterwards the home folder must hold exactly
// the expected bitmap, readable as BMP and equal to the displayed scan.
void tst_Scanner::saveAsFile()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, message);
    Scanner* scanner = makeScanner(m_home->path());
    scanInNextDialog({QStringLiteral("Color"), 75, {0, 0, 30, 40}});
    scanner->Command3->click();
    QString shown;
    test::answerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Save Scan As"));
        QCOMPARE(dialog->objectName(), QStringLiteral("CMD"));
        // "fileNameEdit" is the object name of the file-name field inside Qt's own file dialog
        // widget.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(m_home->filePath(typed));
        static_cast<QDialog*>(dialog)->accept();
        readNextMessage(&shown);
    });
    scanner->Command6->click();
    QCOMPARE(shown, message);
    // Both spellings of the extension are listed so that "Scan.BMP" is found on case-sensitive
    // file systems.
    const QStringList files = QDir(m_home->path()).entryList({QStringLiteral("*.bmp"), QStringLiteral("*.BMP")});
    QCOMPARE(files, written.isEmpty() ? QStringList() : QStringList{written});
    if (!written.isEmpty()) {
        QImageReader reader(m_home->filePath(written));
        QCOMPARE(reader.format(), QByteArray("bmp"));
        QCOMPARE(reader.read().convertToFormat(QImage::Format_RGB32), scanner->Picture3->picture());
    }
}

// The folder handed to the Scanner is a plain file, so no scan file can be written inside it. The
// error box must show the exact text compared below. No picture appears, the import button stays
// hidden and the scanner stays open.
void tst_Scanner::scanIntoUnwritableFolderFailsWithMessage()
{
    // A program folder that cannot hold the scan file: a plain file stands where it should be.
    const QString notAFolder = m_home->filePath(QStringLiteral("file"));
    QFile file(notAFolder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    Scanner* scanner = makeScanner(notAFolder);
    QString shown;
    scanInNextDialog({QStringLiteral("Color"), 75, {0, 0, 30, 40}});
    // The box is raised while the scan dialog is still open; readNextMessage answers only the box
    // and leaves that dialog alone.
    readNextMessage(&shown);
    scanner->Command3->click();
    QCOMPARE(shown, QStringLiteral("Scanner Error! :Path not found : 76"));
    QVERIFY(scanner->Picture3->picture().isNull());
    QVERIFY(!scanner->Command4->isVisible());
    QVERIFY(scanner->isVisible());
}

// The source dialog must list both backend devices. Picking the second must reach both the
// settings file and the shared SaneLibrary. A second dialog opens with that choice preselected,
// and rejecting it must not change anything.
void tst_Scanner::selectSourceRemembersChoice()
{
    Scanner* scanner = makeScanner(m_home->path());
    QStringList listed;
    test::answerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<SourceDialog*>(modal);
        QVERIFY(dialog);
        for (int i = 0; i < dialog->Sources->count(); ++i)
            listed << dialog->Sources->item(i)->text();
        dialog->Sources->setCurrentRow(1);
        dialog->accept();
    });
    scanner->Command1->click();
    QCOMPARE(listed.size(), 2);
    // QVERIFY2 prints the entry's text if the device name in parentheses is missing.
    QVERIFY2(listed.at(1).contains(QLatin1String("(test:1)")), qPrintable(listed.at(1)));
    QCOMPARE(SettingsFile(ProgramFolder(m_home->path()).settingsFile()).read(SettingsKeys::ScannerSource),
             QStringLiteral("test:1"));
    QCOMPARE(SaneLibrary::shared().chosenSource(), QStringLiteral("test:1"));

    // Cancelling the dialog keeps the choice.
    test::answerNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<SourceDialog*>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->chosen(), QStringLiteral("test:1"));
        // The selection is moved to row 0 before rejecting, to show that only accepting applies a
        // new choice.
        dialog->Sources->setCurrentRow(0);
        dialog->reject();
    });
    scanner->Command1->click();
    QCOMPARE(SaneLibrary::shared().chosenSource(), QStringLiteral("test:1"));
    // SaneLibrary::shared() serves every test in this run, so the choice is cleared for the tests
    // that follow.
    SaneLibrary::shared().setChosenSource(QString());
}

void tst_Scanner::languageTexts()
{
    const QHash<QString, QString> german{{QStringLiteral("SelectSource"), QStringLiteral("Quelle wählen")}};
    // The third argument maps a text key to its wording, and only "SelectSource" is known here.
    // The factory is left empty because nothing is scanned or closed. The scanner lives on the
    // stack, so cleanup() has nothing to delete.
    Scanner scanner(ProgramFolder(m_home->path()), {}, [&](const QString& key) { return german.value(key); });
    QCOMPARE(scanner.Command1->text(), QStringLiteral("Quelle wählen"));
    // A key missing from the section is applied as the empty text it reads as.
    QCOMPARE(scanner.Command3->text(), QString());
}

// The real main window: its menu opens the scanner, which hands the scan back to it; slot 1 keeps
// what it held.
void tst_Scanner::endToEndFromMainWindowMenuToSlotTwo()
{
    const ProgramFolder folder(m_home->path());
    QtPrinter printer;
    QPointer<mode> first = new mode(folder, printer);
    first->load();
    first->show();
    // A known picture in slot 1, with info line "kept", so the test can show that importing into
    // slot 2 leaves it alone.
    QImage green(40, 40, QImage::Format_RGB32);
    green.fill(Qt::green);
    first->document().loadPicture(1, green, QStringLiteral("kept"));
    QAction* entry = first->findChild<QAction*>(QStringLiteral("FrScanner"));
    QVERIFY(entry && entry->isEnabled());
    entry->trigger();
    QVERIFY(first && !first->isVisible());
    Scanner* scanner = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<Scanner*>(w))
            scanner = s;
    QVERIFY(scanner);
    // Tracked in `m_scanner` so cleanup() deletes it if the test stops early, and so TRY_VERIFY
    // can wait for it to go away.
    m_scanner = scanner;
    scanInNextDialog({QStringLiteral("Color"), 75, {0, 0, 60, 80}});
    scanner->Command3->click();
    const QImage scan = scanner->Picture3->picture();
    // 60 × 80 mm at 75 dpi gives 177.2 × 236.2, which floors to 177 × 236 pixels.
    QCOMPARE(scan.size(), QSize(pixels(60, 75), pixels(80, 75)));
    scanner->Command5->click();
    TRY_VERIFY(!m_scanner);
    // The same window object comes back: `first` has not gone null and is visible again.
    QVERIFY(first && first->isVisible());
    QCOMPARE(first->document().picture(2), scan);
    QVERIFY(first->document().pictureOpened(2));
    QCOMPARE(first->document().picture(1), green);
    QCOMPARE(first->document().infoLine(1), QStringLiteral("kept"));
    QVERIFY(first->document().pictureOpened(1));
    delete first;
}

QTEST_MAIN(tst_Scanner)
#include "tst_Scanner.moc"
