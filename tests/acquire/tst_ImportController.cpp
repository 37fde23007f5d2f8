#include "ModalHelper.h"
#include "ModeControls.h"
#include "acquire/ui/IMPO.h"
#include "acquire/ui/ImportController.h"
#include "app/CoverDocument.h"
#include "app/ProgramFolder.h"
#include "app/StatusLine.h"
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
    std::unique_ptr<QtPrinter> m_printer;

    QString path(const QString& relative) const { return m_dir.filePath(relative); }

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

    static IMPO* importWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* impo = qobject_cast<IMPO*>(w); impo && impo->isVisible())
                return impo;
        return nullptr;
    }

    static void choose(IMPO* w, const QString& name, QPushButton* button, QMessageBox::StandardButton answer)
    {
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
        QVERIFY(SettingsFile(home.settingsFile()).write(SettingsKeys::Lang, QStringLiteral("English")));
    }

    void opensInPlaceOfTheMainWindow()
    {
        auto* main = new QMainWindow;
        main->setAttribute(Qt::WA_DeleteOnClose);
        auto* entry = new QAction(QStringLiteral("From Digital Camera"), main);
        entry->setObjectName(QStringLiteral("FrDigitcam"));
        entry->setEnabled(false);
        auto* family = new QLabel(QStringLiteral("CD"), main);
        family->setObjectName(QStringLiteral("DType"));
        CoverDocument document;
        StatusLine status;
        const ProgramFolder folder(path(QStringLiteral("home")));
        SettingsFile settings(folder.settingsFile());
        int reopened = 0;
        CoverDocument newDocument;
        auto* controller = new ImportController(
            {*main, document, status, settings, folder, *m_printer},
            [&] {
                ++reopened;
                return &newDocument;
            },
            main);
        controller->setDrives(card());
        QVERIFY(entry->isEnabled());
        main->show();
        QPointer<QMainWindow> mainAlive(main);
        entry->trigger();
        QPointer<IMPO> w(importWindow());
        QVERIFY(w);
        QTRY_VERIFY(mainAlive.isNull());
        QCOMPARE(w->DTypeA->text(), QStringLiteral("CD"));
        QTRY_COMPARE(w->List2->count(), 2);
        choose(w, QStringLiteral("front.jpg"), w->Command5, QMessageBox::No);
        QCOMPARE(w->Command5->text(), QStringLiteral("Import As CD Front"));
        QTRY_VERIFY(w.isNull());
        QCOMPARE(reopened, 1);
        QVERIFY(newDocument.hasPicture(1) && !newDocument.hasPicture(2));
        QVERIFY(newDocument.buttonsEnabled(1) && newDocument.buttonsEnabled(2));
    }

    void handsOverToANewMainWindow()
    {
        auto* first = new mode(ProgramFolder(path(QStringLiteral("home"))), *m_printer);
        first->load();
        first->show();
        auto* controller = first->findChild<ImportController*>();
        QVERIFY(controller);
        controller->setDrives(card());
        QAction* entry = first->findChild<QAction*>(QStringLiteral("FrDigitcam"));
        QVERIFY(entry->isEnabled());
        QPointer<mode> firstAlive(first);
        entry->trigger();
        QTRY_VERIFY(firstAlive.isNull());
        QPointer<IMPO> w(importWindow());
        QVERIFY(w);
        QTRY_COMPARE(w->List2->count(), 2);
        choose(w, QStringLiteral("front.jpg"), w->Command5, QMessageBox::Yes);
        choose(w, QStringLiteral("back.jpg"), w->Command4, QMessageBox::No);
        QTRY_VERIFY(w.isNull());
        mode* second = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<mode*>(widget); m && m->isVisible())
                second = m;
        QVERIFY(second);
        const CoverDocument& document = second->document();
        QVERIFY(QColor(document.picture(1).pixel(32, 24)).red() > 200);
        QVERIFY(QColor(document.picture(2).pixel(32, 24)).blue() > 200);
        QVERIFY(document.buttonsEnabled(1) && document.buttonsEnabled(2));
        // What the user sees: the pictures in the slots and the slot buttons on (the main window keeps
        // the inspect buttons off while there is no preview window to open).
        const test::ModeControls controls(*second);
        QVERIFY(QColor(controls.Image1->picture().pixel(32, 24)).red() > 200);
        QVERIFY(QColor(controls.Image2->picture().pixel(32, 24)).blue() > 200);
        for (PictureButton* button : {controls.Settings1, controls.print1, controls.settings2, controls.print2,
                                      controls.PrintBoth})
            QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
        second->close();
    }
};

QTEST_MAIN(tst_ImportController)
#include "tst_ImportController.moc"
