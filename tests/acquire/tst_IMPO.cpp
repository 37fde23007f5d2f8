/*
 * Tests the IMPO import window against a fake card reader built in a temporary folder: a mount
 * table, a sys/block tree marking drives removable, and picture files on the card. Each test
 * builds the window through window(), which hands it a language switch, the fake drives and a
 * callback standing for the main window's return, counted in m_reopened and yielding a
 * ReturnedCover whose document receives the imported pictures. Message boxes and file dialogs are
 * answered ahead of the click that opens them.
 */
#include "ModalHelper.h"
#include "OrientedPicture.h"
#include "Patience.h"
#include "ReturnedCover.h"
#include "SearchGate.h"
#include "acquire/PictureSearch.h"
#include "acquire/ui/IMPO.h"
#include "catalogue/CoverCatalogue.h"
#include "ui/PictureButton.h"
#include "imaging/PictureFile.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

namespace {

// Answers the next message box with `button`, noting its text.
void answerMessage(QMessageBox::StandardButton button, QString* text = nullptr)
{
    // The answer is queued before the action that shows the box, since the box is modal and would
    // block the test.
    test::answerNextModal([button, text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        if (text)
            *text = box->text();
        box->button(button)->click();
    });
}

} // namespace

class tst_IMPO : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // What the import texts' language check returns; false makes the window run without language
    // texts.
    bool m_language = true;
    // Calls of the reopen callback, that is how often the main window was brought back.
    int m_reopened = 0;
    // Made on the first reopen only, so every handover in one test lands in the same document.
    std::unique_ptr<test::ReturnedCover> m_returned;

    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    // Writes a plain JPEG of one colour, making its folders first.
    void picture(const QString& relative, const QColor& colour, const QSize& size = {64, 48})
    {
        QVERIFY(QDir().mkpath(QFileInfo(path(relative)).path()));
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        QVERIFY(image.save(path(relative), "JPEG"));
    }

    void write(const QString& relative, const QByteArray& content)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path(relative)).path()));
        QFile file(path(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // A card reader whose first slot holds a card and whose second slot's card was pulled out
    // (still in the mount table, its folder gone).
    void cardReader()
    {
        // A removable flag of 1 and a partition folder mark the block device as a removable drive
        // with one partition.
        write(QStringLiteral("sys/block/sdb/removable"), "1\n");
        QVERIFY(QDir().mkpath(path(QStringLiteral("sys/block/sdb/sdb1"))));
        write(QStringLiteral("sys/block/sdc/removable"), "1\n");
        QVERIFY(QDir().mkpath(path(QStringLiteral("sys/block/sdc/sdc1"))));
        // Both partitions are mounted, but the folder for the second is never created, as for a
        // pulled card.
        write(QStringLiteral("mounts"), QStringLiteral("/dev/sdb1 %1 vfat rw 0 0\n/dev/sdc1 %2 vfat rw 0 0\n")
                                            .arg(path(QStringLiteral("card")), path(QStringLiteral("pulled")))
                                            .toLocal8Bit());
        // Three extensions in different case, all counted as pictures.
        picture(QStringLiteral("card/DCIM/100/front.JPG"), Qt::red);
        picture(QStringLiteral("card/DCIM/100/back.jpg"), Qt::blue);
        picture(QStringLiteral("card/DCIM/100/other.Jpg"), Qt::green);
        // Not a picture by its extension, so it is never listed: the card shows 4 images, not 5.
        write(QStringLiteral("card/DCIM/100/notes.txt"), "no picture");
        // Named as a picture but holding no valid one: listed, then failing when previewed.
        write(QStringLiteral("card/DCIM/100/broken.jpg"), "\xFF\xD8\xFF this is not a picture");
    }

    IMPO* window()
    {
        // The third RemovableDrives argument is left empty here.
        auto* w = new IMPO(
            ImportTexts([this] { return m_language; }, {}),
            RemovableDrives(path(QStringLiteral("mounts")), path(QStringLiteral("sys/block")), QString()),
            [this] {
                // Counted on every call, even when the cover already exists.
                ++m_reopened;
                if (!m_returned)
                    m_returned = std::make_unique<test::ReturnedCover>(path(QStringLiteral("Settings.ini")));
                return &m_returned->target;
            });
        // DVD unless a test sets another family.
        w->setFamily(CoverFamily::DVD);
        return w;
    }

    // The card reader's window, shown, its first search done.
    IMPO* shownAfterSearch()
    {
        cardReader();
        IMPO* w = window();
        w->load();
        w->show();
        // Warns instead of failing, so the caller's own checks report what went wrong.
        if (!QTest::qWaitFor([w] { return w->Label2->text() == QLatin1String("Found : 4 Images"); },
                             test::Patience))
            qWarning("the first search did not end");
        return w;
    }

    static QListWidgetItem* item(IMPO* w, const QString& fileName)
    {
        // The list shows full paths, so entries are matched by their end.
        const auto items = w->List2->findItems(fileName, Qt::MatchEndsWith);
        return items.isEmpty() ? nullptr : items.first();
    }

    static void click(IMPO* w, const QString& fileName)
    {
        QListWidgetItem* entry = item(w, fileName);
        QVERIFY2(entry, qPrintable(fileName));
        // Made current first so the click below acts on this entry.
        w->List2->setCurrentItem(entry);
        QTest::mouseClick(w->List2->viewport(), Qt::LeftButton, {}, w->List2->visualItemRect(entry).center());
    }

    static QStringList listed(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

private slots:
    // Runs before each test: empties the folder and resets language, count and cover, so no test
    // sees another's files or handovers.
    void init()
    {
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
        m_language = true;
        m_reopened = 0;
        m_returned.reset();
    }

    void loadListsDrivesAndSearchesThem()
    {
        cardReader();
        std::unique_ptr<IMPO> w(window());
        w->load();
        // Mount points in mount-table order, the pulled one included.
        QCOMPARE(listed(w->List1),
                 (QStringList{path(QStringLiteral("card")), path(QStringLiteral("pulled"))}));
        // Both drives count, even the one whose folder is gone.
        QCOMPARE(w->Label3->text(), QStringLiteral("2 : Devices Found"));
        TRY_COMPARE(w->Label2->text(), QStringLiteral("Found : 4 Images"));
        QStringList found = listed(w->List2);
        found.sort();
        QCOMPARE(found, (QStringList{path(QStringLiteral("card/DCIM/100/back.jpg")),
                                     path(QStringLiteral("card/DCIM/100/broken.jpg")),
                                     path(QStringLiteral("card/DCIM/100/front.JPG")),
                                     path(QStringLiteral("card/DCIM/100/other.Jpg"))}));
        QVERIFY(w->Command1->isEnabled());
        // The import buttons stay hidden until a picture is chosen.
        QVERIFY(w->Command5->isHidden() && w->Command4->isHidden());
    }

    void noRemovableDrive()
    {
        // Only a root partition and no sys/block tree, so no drive is removable.
        write(QStringLiteral("mounts"), "/dev/sda1 / ext4 rw 0 0\n");
        std::unique_ptr<IMPO> w(window());
        QString message;
        // Queued before load, which shows the message itself.
        answerMessage(QMessageBox::Ok, &message);
        w->load();
        QCOMPARE(message,
                 QStringLiteral("No Removable Drive Found\nPlease Plug In Your Camera Or Memory Card"));
        QVERIFY(!w->Command1->isEnabled());
        QCOMPARE(w->Label3->text(), QStringLiteral("0 : Devices Found"));
        QCOMPARE(w->List2->count(), 0);
        // A card put in later is found by Refresh; SEARCH stays off for this window.
        cardReader();
        w->Command3->click();
        TRY_COMPARE(w->Label2->text(), QStringLiteral("Found : 4 Images"));
        QCOMPARE(w->List1->count(), 2);
        // SEARCH was turned off by the empty first load and Refresh does not turn it on again.
        QVERIFY(!w->Command1->isEnabled());
    }

    void previewAndCaptions_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("back");
        // Each family names its second picture differently: an inlay for DVD, a back for CD.
        QTest::newRow("DVD") << "DVD"
                             << "Import As DVD Front"
                             << "Import As DVD Inlay";
        QTest::newRow("CD") << "CD"
                            << "Import As CD Front"
                            << "Import As CD Back";
    }

    void previewAndCaptions()
    {
        QFETCH(QString, family);
        QFETCH(QString, front);
        QFETCH(QString, back);
        cardReader();
        // A large picture at the card's root, so the search covers the whole card, not only its
        // DCIM folder.
        picture(QStringLiteral("card/big.jpg"), Qt::red, {1600, 1200});
        std::unique_ptr<IMPO> w(window());
        w->setFamily(CoverCatalogue::familyNamed(family));
        w->load();
        w->show();
        TRY_VERIFY(item(w.get(), QStringLiteral("big.jpg")));
        click(w.get(), QStringLiteral("big.jpg"));
        QCOMPARE(w->selfile->text(), QStringLiteral("big.jpg"));
        const QImage shown = w->Image1->pixmap().toImage();
        // The preview has this size whatever the 1600 x 1200 source; its middle pixel must still
        // be red.
        QCOMPARE(shown.size(), QSize(281, 209));
        QCOMPARE(QColor(shown.pixel(140, 104)).red() > 200, true);
        QCOMPARE(w->Command5->text(), front);
        QCOMPARE(w->Command4->text(), back);
        QVERIFY(w->Command5->isVisible() && w->Command4->isVisible());
        // The list's tool tip is the chosen file's full path.
        QCOMPARE(w->List2->toolTip(), path(QStringLiteral("card/big.jpg")));
    }

    // A phone photo on the card is previewed and handed over as it was taken, not on its side.
    void taggedPhotoPreviewedAndImportedUpright_data()
    {
        QTest::addColumn<int>("orientation");
        // The orientation handed to orientedJpeg, as named by the row.
        QTest::newRow("turned a quarter clockwise") << 6;
        QTest::newRow("turned a quarter anticlockwise") << 8;
    }
    void taggedPhotoPreviewedAndImportedUpright()
    {
        QFETCH(int, orientation);
        const QImage stored = test::sensorPicture();
        cardReader();
        write(QStringLiteral("card/phone.jpg"), test::orientedJpeg(stored, orientation));
        QPointer<IMPO> w(window());
        w->load();
        w->show();
        TRY_VERIFY(item(w, QStringLiteral("phone.jpg")));
        click(w, QStringLiteral("phone.jpg"));
        QString wrong = test::uprightMismatch(w->Image1->pixmap().toImage(), stored, orientation);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

        // No to importing another picture, so the window hands over and deletes itself.
        answerMessage(QMessageBox::No);
        w->Command5->click();
        TRY_VERIFY(w.isNull());
        const CoverDocument& cover = m_returned->document;
        // A quarter turn swaps width and height, so the upright picture has the stored size
        // transposed.
        QCOMPARE(cover.picture(1).size(), stored.size().transposed());
        wrong = test::uprightMismatch(cover.picture(1), stored, orientation);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        // The info line reports the upright size.
        QCOMPARE(cover.infoLine(1), QStringLiteral("64x96  24bit"));
    }

    void damagedPictureHidesImportButtons()
    {
        std::unique_ptr<IMPO> w(shownAfterSearch());
        click(w.get(), QStringLiteral("front.JPG"));
        QVERIFY(w->Command5->isVisible());
        QString message;
        // Queued before the click, because previewing the broken file shows the error box.
        answerMessage(QMessageBox::Ok, &message);
        click(w.get(), QStringLiteral("broken.jpg"));
        QCOMPARE(message, QStringLiteral("Error! : Invalid picture (481)"));
        QVERIFY(w->Command5->isHidden() && w->Command4->isHidden());
        // The broken file stays in the list.
        QCOMPARE(w->List2->count(), 4);
    }

    void frontYesBackNoHandsBothOver()
    {
        QPointer<IMPO> w(shownAfterSearch());
        click(w, QStringLiteral("front.JPG"));
        // Yes means another picture follows: the window stays and the main window is not brought
        // back yet.
        answerMessage(QMessageBox::Yes);
        w->Command5->click();
        QCOMPARE(m_reopened, 0);
        // The chosen front is kept by its path until the handover.
        QCOMPARE(w->p1->text(), path(QStringLiteral("card/DCIM/100/front.JPG")));
        click(w, QStringLiteral("back.jpg"));
        QString question;
        answerMessage(QMessageBox::No, &question);
        w->Command4->click();
        // Both import buttons ask the same question.
        QCOMPARE(question, QStringLiteral("Picture Chosen. Would You Like To Import Another Picture?"));
        QCOMPARE(m_reopened, 1);
        TRY_VERIFY(w.isNull());
        const CoverDocument& cover = m_returned->document;
        // The middle pixel of each 64 x 48 picture shows the colour of the file it came from.
        QCOMPARE(QColor(cover.picture(1).pixel(32, 24)).red() > 200, true);
        QCOMPARE(QColor(cover.picture(2).pixel(32, 24)).blue() > 200, true);
        QVERIFY(cover.pictureOpened(1) && cover.pictureOpened(2));
        // Each arrives as an opened file does.
        QCOMPARE(cover.infoLine(1), QStringLiteral("64x48  24bit"));
        QCOMPARE(cover.infoLine(2), QStringLiteral("64x48  24bit"));
    }

    void closeAfterYesHandsNothingOver()
    {
        QPointer<IMPO> w(shownAfterSearch());
        click(w, QStringLiteral("front.JPG"));
        answerMessage(QMessageBox::Yes);
        w->Command5->click();
        // The close picture after a Yes: the kept front is dropped, yet the main window still
        // returns.
        QTest::mouseClick(w->cp, Qt::LeftButton);
        TRY_VERIFY(w.isNull());
        QCOMPARE(m_reopened, 1);
        QVERIFY(!m_returned->document.hasPicture(1) && !m_returned->document.hasPicture(2));
        QVERIFY(!m_returned->document.pictureOpened(1));
    }

    void pictureGoneBeforeHandOver()
    {
        QPointer<IMPO> w(shownAfterSearch());
        click(w, QStringLiteral("front.JPG"));
        // The file goes between preview and import, so the import must read it again and fail.
        QVERIFY(QFile::remove(path(QStringLiteral("card/DCIM/100/front.JPG"))));
        QString message;
        // Two modals follow one click: the question is answered No, and the error box that comes
        // next is answered from inside this handler.
        test::answerNextModal([&message](QWidget* question) {
            qobject_cast<QMessageBox*>(question)->button(QMessageBox::No)->click();
            answerMessage(QMessageBox::Ok, &message);
        });
        w->Command5->click();
        QCOMPARE(message, QStringLiteral("Error! : File not found (53)"));
        // After the error the window stays open, nothing is handed over and the kept path is
        // emptied.
        QVERIFY(!w.isNull() && w->isVisible());
        QCOMPARE(m_reopened, 0);
        QCOMPARE(w->p1->text(), QString());
        // QPointer does not own the window, so it is deleted by hand.
        delete w;
    }

    void emptyLanguageDoesNoFurtherSteps()
    {
        cardReader();
        // The language check fails, so captions fall back to their English and numbered texts keep
        // only their separator.
        m_language = false;
        std::unique_ptr<IMPO> w(window());
        w->load();
        QCOMPARE(w->Command1->text(), QStringLiteral("SEARCH"));
        QCOMPARE(w->Frame1->title(), QStringLiteral("Devices"));
        QCOMPARE(w->Label3->text(), QStringLiteral(":"));
        QCOMPARE(w->List1->count(), 2);
        // No search started: one would count as running until its end reaches this thread.
        const PictureSearch* search = w->findChild<PictureSearch*>();
        QVERIFY(!search->isRunning());
        QCOMPARE(w->List2->count(), 0);
        QCOMPARE(w->Label2->text(), QStringLiteral(":"));
        // SEARCH does nothing without a language.
        w->Command1->click();
        QVERIFY(!search->isRunning());
        QCOMPARE(w->List2->count(), 0);
        // A picture put in the list by hand previews, but offers no import buttons.
        w->show();
        // Full path, as a search would list it.
        w->List2->addItem(path(QStringLiteral("card/DCIM/100/front.JPG")));
        click(w.get(), QStringLiteral("front.JPG"));
        QVERIFY(!w->Image1->pixmap().isNull());
        QVERIFY(w->Command5->isHidden());
        // The import button stores its path and asks nothing.
        w->Command5->click();
        QCOMPARE(w->p1->text(), path(QStringLiteral("card/DCIM/100/front.JPG")));
        QCOMPARE(m_reopened, 0);
    }

    // The browsed folder's search is held until SEARCH has replaced it, then posts pictures, which
    // must not reach the list.
    void newSearchReplacesTheRunningOneAndCloseStopsIt()
    {
        QVERIFY(QDir().mkpath(path(QStringLiteral("big"))));
        // SearchGate holds a walk over this folder until it is let go, so a search can be caught
        // while running.
        test::SearchGate gate(path(QStringLiteral("big")));
        QPointer<IMPO> w(shownAfterSearch());
        // Only this search object's walk is replaced; the test then drives it through browsing.
        w->findChild<PictureSearch*>()->setWalk(gate.walk());
        test::chooseFileInNextDialog(path(QStringLiteral("big")));
        // Browse, answered with the gated folder, starts a search that the gate holds.
        w->Command2->click();
        QVERIFY(gate.waitUntilHeld());
        QCOMPARE(w->Label2->text(), QStringLiteral("Searching..."));
        w->Command1->click();
        // The replaced search runs on and reports; its results must be dropped.
        QVERIFY(gate.waitUntilReported());
        TRY_COMPARE(w->Label2->text(), QStringLiteral("Found : 4 Images"));
        // Delivers anything the stale search posted, so the count below would include it if it
        // reached the list.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(w->List2->count(), 4);
        for (const QString& p : listed(w->List2))
            QVERIFY2(p.startsWith(path(QStringLiteral("card/"))), qPrintable(p));

        // Closed in the middle of a search, the window goes and the main window comes back.
        test::chooseFileInNextDialog(path(QStringLiteral("big")));
        w->Command2->click();
        QVERIFY(gate.waitUntilHeld());
        // Closing while the search is held must still delete the window and return the main window
        // once.
        QTest::mouseClick(w->cp, Qt::LeftButton);
        TRY_VERIFY(w.isNull());
        QCOMPARE(m_reopened, 1);
    }

    // Browse starts where pictures are kept, not at the file system's root.
    void cancelledBrowseEmptiesTheList()
    {
        std::unique_ptr<IMPO> w(shownAfterSearch());
        QString folder;
        test::answerNextModal([&folder](QWidget* modal) {
            // Records where the dialog opened, then cancels it.
            folder = static_cast<QFileDialog*>(modal)->directory().absolutePath();
            static_cast<QDialog*>(modal)->reject();
        });
        w->Command2->click();
        QCOMPARE(folder, PictureFile::picturesFolder());
        QVERIFY(folder != QDir::rootPath());
        // A cancelled browse clears the list and reports zero images.
        TRY_COMPARE(w->Label2->text(), QStringLiteral("Found : 0 Images"));
        QCOMPARE(w->List2->count(), 0);
    }
};

QTEST_MAIN(tst_IMPO)
#include "tst_IMPO.moc"
