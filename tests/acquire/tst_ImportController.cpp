/*
 * Tests ImportController, which is started from the FrDigitcam action, hides the main window,
 * shows an IMPO window listing pictures found on removable drives, and hands the picked picture to
 * a cover. Drives are faked with a mount table and a sysfs tree in a temporary folder, given to
 * the controller through setDrives() before the action fires. The first test uses a bare
 * QMainWindow with a callback that counts reopenings and returns a ReturnedCover's target. The
 * second drives the real mode window and checks that everything outside the imported slot
 * survives. initTestCase stores English as the language so the captions can be compared as English
 * text.
 */
#include "ModalHelper.h"
#include "ModeControls.h"
#include "Patience.h"
#include "acquire/ui/IMPO.h"
#include "acquire/ui/ImportController.h"
#include "ReturnedCover.h"
#include "catalogue/CoverCatalogue.h"
#include "document/CoverDocument.h"
#include "document/CoverHistory.h"
#include "base/ProgramFolder.h"
#include "document/StatusLine.h"
#include "app/ui/mode.h"
#include "print/QtPrinter.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

class tst_ImportController : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Created once in initTestCase and shared by both tests' windows and controllers.
    std::unique_ptr<QtPrinter> m_printer;

    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    // Writes a 64x48 JPEG and creates its folders first; the size is what the expected info line
    // "64x48  24bit" rests on.
    void picture(const QString& relative, const QColor& colour)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path(relative)).path()));
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(colour);
        QVERIFY(image.save(path(relative), "JPEG"));
    }

    // One card in a reader, found through a test mount table and sysfs.
    RemovableDrives card()
    {
        // The sdb1 subfolder and the "1" in removable mark sdb as a removable disk, and the mount
        // line puts its partition at the card folder holding two pictures.
        QDir().mkpath(path(QStringLiteral("sys/block/sdb/sdb1")));
        QFile removable(path(QStringLiteral("sys/block/sdb/removable")));
        removable.open(QIODevice::WriteOnly);
        removable.write("1\n");
        QFile mounts(path(QStringLiteral("mounts")));
        mounts.open(QIODevice::WriteOnly);
        mounts.write(
            QStringLiteral("/dev/sdb1 %1 vfat rw 0 0\n").arg(path(QStringLiteral("card"))).toLocal8Bit());
        picture(QStringLiteral("card/DCIM/front.jpg"), Qt::red);
        picture(QStringLiteral("card/DCIM/back.jpg"), Qt::blue);
        return {path(QStringLiteral("mounts")), path(QStringLiteral("sys/block")), QString()};
    }

    // Returns the first visible IMPO among the top-level widgets, or nullptr when none is shown.
    static IMPO* importWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* impo = qobject_cast<IMPO*>(w); impo && impo->isVisible())
                return impo;
        return nullptr;
    }

    // Selects the list entry whose text ends in name, arms the answer for the next modal message
    // box, then clicks the import button. The answer must be armed first because the button's
    // modal box blocks until it is answered.
    static void choose(IMPO* w, const QString& name, QPushButton* button, QMessageBox::StandardButton answer)
    {
        // value(0) yields nullptr when nothing matches, which the QVERIFY then reports.
        QListWidgetItem* entry = w->List2->findItems(name, Qt::MatchEndsWith).value(0);
        QVERIFY(entry);
        w->List2->setCurrentItem(entry);
        QTest::mouseClick(w->List2->viewport(), Qt::LeftButton, {}, w->List2->visualItemRect(entry).center());
        test::answerNextModal(
            [answer](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->button(answer)->click(); });
        button->click();
    }

private slots:
    void initTestCase()
    {
        m_printer = std::make_unique<QtPrinter>();
        const ProgramFolder home(path(QStringLiteral("home")));
        QVERIFY(home.ensureExists());
        // Both tests read this settings file, so every caption they compare is English.
        QVERIFY(SettingsFile(home.settingsFile()).write(SettingsKeys::Lang, QStringLiteral("English")));
    }

    void opensInPlaceOfTheMainWindow()
    {
        // The window deletes itself on close; mainAlive tracks whether it still exists.
        auto* main = new QMainWindow;
        main->setAttribute(Qt::WA_DeleteOnClose);
        ModeForm form;
        form.setupForm(main);
        QAction* entry = form.FrDigitcam;
        CoverDocument document;
        CoverHistory history(document);
        CoverLayout layout;
        document.setCoverType(*CoverCatalogue::find(QStringLiteral("CD Jewel Case Front/Back")), layout);
        StatusLine status;
        const ProgramFolder folder(path(QStringLiteral("home")));
        SettingsFile settings(folder.settingsFile());
        int reopened = 0;
        test::ReturnedCover returned(folder.settingsFile());
        // The callback is what the controller uses to get the cover to return to; counting its
        // calls shows that it runs once per import.
        auto* controller = new ImportController(
            {form, *main, document, history, status, settings, folder, *m_printer},
            [&] {
                ++reopened;
                return &returned.target;
            },
            main);
        controller->setDrives(card());
        QVERIFY(entry->isEnabled());
        main->show();
        QPointer<QMainWindow> mainAlive(main);
        entry->trigger();
        QPointer<IMPO> w(importWindow());
        QVERIFY(w);
        // The main window waits, hidden, with its cover.
        QVERIFY(mainAlive && !mainAlive->isVisible());
        // The family shown comes from the document's CD cover type set above.
        QCOMPARE(w->DTypeA->text(), QStringLiteral("CD"));
        // The list fills as the search reports, so the count is polled rather than read once.
        TRY_COMPARE(w->List2->count(), 2);
        choose(w, QStringLiteral("front.jpg"), w->Command5, QMessageBox::No);
        // Command5 is the front button; its caption names the family and the side.
        QCOMPARE(w->Command5->text(), QStringLiteral("Import As CD Front"));
        // After the import the window closes; only slot 1 of the returned cover is opened.
        TRY_VERIFY(w.isNull());
        QCOMPARE(reopened, 1);
        QVERIFY(returned.document.pictureOpened(1) && !returned.document.pictureOpened(2));
        QVERIFY(returned.document.pictureOpened(1) && !returned.document.pictureOpened(2));
    }

    // The real main window waits, hidden, while the import window is open; the import fills the
    // slot it was chosen for and the rest of the cover stays: the other slot with its information
    // line, the cover type and the copies.
    void importKeepsTheRestOfTheCover()
    {
        // A QPointer is used so the later checks can tell that the window still exists.
        QPointer<mode> first = new mode(ProgramFolder(path(QStringLiteral("home"))), *m_printer);
        first->load();
        first->show();
        const test::ModeControls controls(*first);
        const int cd = controls.CoverType->findText(QStringLiteral("CD Jewel Case Front/Back"));
        controls.CoverType->setCurrentIndex(cd);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to make the
        // window take the new cover type.
        emit controls.CoverType->activated(cd);
        QImage green(40, 40, QImage::Format_RGB32);
        green.fill(Qt::green);
        for (int slot : {1, 2}) {
            first->document().loadPicture(slot, green, QStringLiteral("kept %1").arg(slot));
        }
        // The copies count, checked again after the import.
        controls.Text1->setText(QStringLiteral("3"));
        // Snapshot of the layout, compared after the import to show it was kept.
        const CoverLayout layout = first->layout();
        auto* controller = first->findChild<ImportController*>();
        QVERIFY(controller);
        controller->setDrives(card());
        QAction* entry = first->findChild<QAction*>(QStringLiteral("FrDigitcam"));
        QVERIFY(entry->isEnabled());
        entry->trigger();
        QVERIFY(first && !first->isVisible());
        QPointer<IMPO> w(importWindow());
        QVERIFY(w);
        TRY_COMPARE(w->List2->count(), 2);
        choose(w, QStringLiteral("back.jpg"), w->Command4, QMessageBox::No);
        TRY_VERIFY(w.isNull());
        QVERIFY(first && first->isVisible());
        const CoverDocument& document = first->document();
        QCOMPARE(document.picture(1).pixelColor(20, 20), QColor(Qt::green));
        QCOMPARE(document.infoLine(1), QStringLiteral("kept 1"));
        // JPEG is lossy, so the blue at the picture's centre is checked against a threshold rather
        // than an exact colour.
        QVERIFY(QColor(document.picture(2).pixel(32, 24)).blue() > 200);
        QCOMPARE(document.infoLine(2), QStringLiteral("64x48  24bit"));
        QCOMPARE(document.coverType(), QStringLiteral("CD Jewel Case Front/Back"));
        QCOMPARE(first->layout(), layout);
        QCOMPARE(controls.Text1->text(), QStringLiteral("3"));
        // What the user sees: both pictures and the slot buttons on.
        QCOMPARE(controls.Image1->picture().pixelColor(20, 20), QColor(Qt::green));
        QVERIFY(QColor(controls.Image2->picture().pixel(32, 24)).blue() > 200);
        QCOMPARE(controls.Fileinfo2->text(), QStringLiteral("64x48  24bit"));
        // Each slot's settings and print buttons and the print-both button must be on once both
        // slots hold pictures.
        for (PictureButton* button : {controls.Settings1, controls.print1, controls.settings2, controls.print2,
                                      controls.PrintBoth})
            QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
        // The window has no owner, so the test deletes it itself.
        delete first;
    }
};

QTEST_MAIN(tst_ImportController)
#include "tst_ImportController.moc"
