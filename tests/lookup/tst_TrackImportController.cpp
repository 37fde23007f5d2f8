/*
 * Drives File > Import Track List end to end inside a test::ControllerHost. Each row picks a cover
 * type, attaches a TrackImportController to the host window, writes the file and queues it for the
 * next file dialog, then triggers the action. A successful row checks the status line and looks
 * for a TrackList text item in slot 1 or 2. A refused row captures the message box text, then
 * checks that neither slot gained text and that nothing can be undone.
 */
#include "ControllerHost.h"
#include "FileBytes.h"
#include "ModalHelper.h"
#include "catalogue/CoverCatalogue.h"
#include "lookup/ui/TrackImportController.h"

#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

// File > Import Track List…: a chosen file goes into the cover's track list, or says why not and
// leaves the cover as it was.
class tst_TrackImportController : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // The type's geometry goes into a fresh layout before setCoverType, so the document receives
    // both together. The find result is dereferenced as is, so entry must name a type the
    // catalogue holds.
    static void chooseType(test::ControllerHost& host, const char* entry)
    {
        const CoverType* type = CoverCatalogue::find(QLatin1String(entry));
        CoverLayout layout;
        type->writeGeometry(layout);
        host.document.setCoverType(*type, layout);
    }

private slots:
    void importFromTheMenu_data()
    {
        QTest::addColumn<QString>("cover");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("tracks"); // empty: refused with a message
        QTest::addColumn<QString>("message");
        QTest::newRow("CUE sheet on a DVD")
            << "DVD Normal {0005}" << QByteArray("TRACK 01 AUDIO\nTITLE \"One\"\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nTITLE \"Two\"\nINDEX 01 03:00:00\n")
            << "album.cue" << "One\t3:00\nTwo" << "Track list imported: 2 tracks";
        QTest::newRow("playlist on a jewel case") << "CD Jewel Case Front/Back" << QByteArray("#EXTINF:61,Intro\nintro.mp3\n")
                                                  << "list.m3u" << "Intro\t1:01" << "Track list imported: 1 tracks";
        QTest::newRow("broken CUE sheet") << "DVD Normal {0005}" << QByteArray("TRACK 01 AUDIO\nINDEX 01 later\n") << "bad.cue"
                                          << "" << "The track list could not be read:";
        // The sticky label has no back face, so even a readable list is refused, with its own
        // message.
        QTest::newRow("no back face") << "CD/DVD Sticky Label (Off Set)" << QByteArray("One\nTwo\n") << "tracks.txt" << ""
                                      << "This cover type has no back face for a track list.";
    }
    void importFromTheMenu()
    {
        QFETCH(QString, cover);
        QFETCH(QByteArray, file);
        QFETCH(QString, fileName);
        QFETCH(QString, tracks);
        QFETCH(QString, message);
        test::ControllerHost host(m_dir.path());
        chooseType(host, qPrintable(cover));
        // The window is the parent and takes ownership, so the pointer is not kept.
        new TrackImportController(host.context(), &host.window);
        const QString path = m_dir.filePath(fileName);
        QVERIFY(test::writeBytes(path, file));
        QVERIFY(host.form.ImportTracks->isEnabled());
        QString shown;
        if (tracks.isEmpty()) {
            // Modal dialogs block once the action runs, so their answers are queued before
            // trigger.
            test::chooseFileInNextDialog(path);
            test::answerNextMessageBox([&shown](QMessageBox* box) {
                shown = box->text();
                box->accept();
            });
        } else {
            test::chooseFileInNextDialog(path);
        }
        host.form.ImportTracks->trigger();
        if (tracks.isEmpty()) {
            QVERIFY2(shown.startsWith(message), qPrintable(shown));
            // A refusal must leave both slots without text and push nothing onto the undo stack.
            QVERIFY(host.document.texts(1).empty() && host.document.texts(2).empty());
            QVERIFY(!host.history.stack().canUndo());
            return;
        }
        QCOMPARE(host.status.text(), message);
        bool found = false;
        // Which slot receives the list depends on the cover type, so both are searched.
        for (int slot : {1, 2})
            for (const TextItem& item : host.document.texts(slot))
                found = found || (item.kind == TextItem::Kind::TrackList && item.text == tracks);
        QVERIFY(found);
    }
};

QTEST_MAIN(tst_TrackImportController)
#include "tst_TrackImportController.moc"
