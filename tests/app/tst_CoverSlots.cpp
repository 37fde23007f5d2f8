/*
 * Tests how CoverSlots loads pictures into the two slots of a CoverDocument, reports each step on
 * a StatusLine and reads its switches from a SettingsFile. Each test builds a RecordingView, whose
 * signal connections log status texts, information-line changes and picture changes in the order
 * they fire. The test then drives CoverSlots through openFile, drop or save and compares that log
 * and the document's state. Picture files go into one temporary folder held by the test object. A
 * load that fails returns false and leaves a status naming the path, while saving an empty slot
 * throws RuntimeError.
 */
#include "PictureBytes.h"
#include "document/CoverDocument.h"
#include "document/CoverSlots.h"
#include "document/StatusLine.h"
#include "base/RuntimeError.h"
#include "catalogue/CoverCatalogue.h"
#include "imaging/PictureFile.h"
#include "settings/SettingsFile.h"

#include <QBuffer>
#include <QImageWriter>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace tessaly;

namespace {

// Records what the slot operations change in the document and show in the status line, in order.
struct RecordingView {
    CoverDocument document;
    StatusLine status;
    QStringList events;
    // Indexed by slot minus one, so slot 1 lands in pictures[0] and slot 2 in pictures[1]; each
    // entry is copied from the document at the moment pictureChanged fires.
    QImage pictures[2];

    RecordingView()
    {
        CoverLayout layout;
        // The catalogue lookup is dereferenced unchecked, so this entry must exist; it gives the
        // document two slots.
        document.setCoverType(*CoverCatalogue::find(QStringLiteral("DVD Normal {0005}")), layout);
        // These captions are the slot names the status uses, as in "Opening Front" and "Opening
        // Inlay".
        document.setCaptions(QStringLiteral("Front"), QStringLiteral("Inlay"));
        QObject::connect(&status, &StatusLine::changed, [this](const QString& text) { events << text; });
        QObject::connect(&document, &CoverDocument::infoLineChanged, [this](int slot) {
            // The information line is read inside the handler, so the log holds the text the
            // document had when the signal fired, not a later value.
            events << QStringLiteral("info %1 [%2]").arg(slot).arg(document.infoLine(slot));
        });
        QObject::connect(&document, &CoverDocument::pictureChanged, [this](int slot) {
            pictures[slot - 1] = document.picture(slot);
            events << QStringLiteral("picture %1").arg(slot);
        });
    }
    // A picture that was in the slot before the operation under test.
    void preset(int slot, const QImage& picture)
    {
        document.setPicture(slot, picture);
        events.clear();
    }
};

} // namespace

// Every test shares m_dir, so files with the same name overwrite each other between rows; its
// Settings.ini is never written here, so tests using it see default settings.
class tst_CoverSlots : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes a solid green picture in the format its extension names and returns the full path, so
    // a test can check colours after loading.
    QString picture(const QString& name, int w, int h)
    {
        const QString path = m_dir.filePath(name);
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::green);
        image.save(path);
        return path;
    }

private slots:
    // The expected order of "Loading.." and "Opening ..." differs by slot; a 24 by 12 picture
    // gives the information line "24x12  24bit", with two spaces.
    void openShowsStepsInOrder_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("slot 1") << 1
                                << QStringList{"Status: Loading..", "Status: Opening Front",
                                               "info 1 [24x12  24bit]", "picture 1", "Status: Ready....."};
        QTest::newRow("slot 2") << 2
                                << QStringList{"Status: Opening Inlay", "Status: Loading..",
                                               "info 2 [24x12  24bit]", "picture 2", "Status: Ready....."};
    }
    void openShowsStepsInOrder()
    {
        QFETCH(int, slot);
        QFETCH(QStringList, expected);
        RecordingView view;
        SettingsFile settings(m_dir.filePath(QStringLiteral("Settings.ini")));
        CoverSlots slotOps(view.document, view.status, settings);
        slotOps.openFile(slot, picture(QStringLiteral("p.bmp"), 24, 12));
        // The whole log is compared, so any extra or reordered status or signal fails the row.
        QCOMPARE(view.events, expected);
        // The frame is drawn where the picture is shown or printed, never into its pixels.
        QCOMPARE(view.pictures[slot - 1].pixelColor(0, 0), QColor(Qt::green));
        // framed is set on the slot under the default settings, while pixel (0,0) stays green.
        QVERIFY(view.document.framed(slot));
    }

    // Whatever fails, by open or by drop, the slot keeps its picture, information line and
    // buttons exactly as they were; only the status says what went wrong.
    void failedLoadsChangeNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QString>("status");
        // The row name describes this header as one whose depth the loader cannot store.
        const QByteArray deepPng = test::pngHeader(10, 10, 200, 2);
        QByteArray cutJpeg;
        {
            // A 64 by 64 JPEG is written to memory and then cut to half its length, so it starts
            // like a valid JPEG but its data ends early.
            QImage image(64, 64, QImage::Format_RGB32);
            image.fill(Qt::red);
            QBuffer buffer(&cutJpeg);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "JPEG");
            cutJpeg.truncate(cutJpeg.size() / 2);
        }
        const QByteArray text("just some words, not a picture\n");
        // Each failure is added once per path, so opening and dropping must report the same status
        // text.
        for (bool dropped : {false, true}) {
            const char* how = dropped ? "dropped" : "opened";
            QTest::addRow("%s: depth that cannot be stored", how)
                << "deep.png" << deepPng << dropped << "Status: Error! 6 Overflow";
            QTest::addRow("%s: JPEG cut short", how) << "cut.jpg" << cutJpeg << dropped << "Status: Error! 481 Invalid picture";
            QTest::addRow("%s: text named .jpg", how) << "text.jpg" << text << dropped << "Status: Error! 481 Invalid picture";
            QTest::addRow("%s: missing file", how) << "gone.jpg" << QByteArray() << dropped << "Status: Error! 53 File not found";
        }
    }
    void failedLoadsChangeNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, dropped);
        QFETCH(QString, status);
        RecordingView view;
        SettingsFile settings(m_dir.filePath(QStringLiteral("Settings.ini")));
        CoverSlots slotOps(view.document, view.status, settings);
        // Slot 1 holds a good picture first, loaded the ordinary way.
        QVERIFY(slotOps.openFile(1, picture(QStringLiteral("good.bmp"), 30, 20)));
        const QImage before = view.document.picture(1);
        const QString infoBefore = view.document.infoLine(1);
        QCOMPARE(infoBefore, QStringLiteral("30x20  24bit"));
        QVERIFY(view.document.pictureOpened(1));
        // Slot 2 is empty with its buttons off.
        const QString path = m_dir.filePath(name);
        // Removing first keeps rows independent, because the same names are reused by both the
        // opened and dropped rows in the shared folder.
        QFile::remove(path);
        if (!bytes.isEmpty())
            QVERIFY(test::writeBytes(path, bytes));
        // Each failure is tried on the filled slot 1 and on the empty slot 2; the log is cleared
        // per slot, so only that attempt is checked.
        for (int slot : {1, 2}) {
            view.events.clear();
            if (dropped) {
                QMimeData data;
                data.setUrls({QUrl::fromLocalFile(path)});
                QVERIFY(!slotOps.drop(slot, &data));
            } else {
                QVERIFY(!slotOps.openFile(slot, path));
            }
            // The window names the file, as the command line does.
            QCOMPARE(view.events.last(), status + QStringLiteral(": ") + path);
            // Only status texts may appear, which shows no picture or information-line signal
            // fired during the failed load.
            for (const QString& e : std::as_const(view.events))
                QVERIFY2(e.startsWith(QLatin1String("Status: ")), qPrintable(e));
        }
        QCOMPARE(view.document.picture(1), before);
        QCOMPARE(view.document.infoLine(1), infoBefore);
        QVERIFY(view.document.pictureOpened(1));
        QVERIFY(view.document.picture(2).isNull());
        QVERIFY(view.document.infoLine(2).isEmpty());
        QVERIFY(!view.document.pictureOpened(2));
    }

    // Formats beyond the classic five load when an image plugin reads them, by open and by drop;
    // a PNG named .jpg is read by its content.
    void picturesInOtherFormatsLoad_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("png") << "p.png" << QByteArray("png");
        // Same PNG bytes under a .jpg name; loading must go by content, not by extension.
        QTest::newRow("PNG named .jpg") << "p.jpg" << QByteArray("png");
        // webp and tiff rows are added only when a writer plugin for them is present on this
        // machine.
        if (QImageWriter::supportedImageFormats().contains("webp"))
            QTest::newRow("webp") << "w.webp" << QByteArray("webp");
        if (QImageWriter::supportedImageFormats().contains("tiff"))
            QTest::newRow("TIFF upper case") << "t.TIFF" << QByteArray("tiff");
    }
    void picturesInOtherFormatsLoad()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        const QString path = m_dir.filePath(name);
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // The format is passed explicitly so the file's content matches the row's format whatever
        // its name says.
        QVERIFY(image.save(path, format.constData(), 100));
        RecordingView view;
        SettingsFile settings(m_dir.filePath(QStringLiteral("Settings.ini")));
        CoverSlots slotOps(view.document, view.status, settings);
        // The same file goes into slot 1 by open and onto slot 2 by drop, so both paths are
        // checked together.
        QVERIFY(slotOps.openFile(1, path));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QVERIFY(slotOps.drop(2, &data));
        for (int slot : {1, 2}) {
            QCOMPARE(view.document.picture(slot).size(), QSize(40, 30));
            QCOMPARE(view.document.picture(slot).pixelColor(20, 15), QColor(Qt::blue));
            // Only the size prefix is checked, since the depth text after it depends on the
            // format.
            QVERIFY(view.document.infoLine(slot).startsWith(QLatin1String("40x30  ")));
            QVERIFY(view.document.pictureOpened(slot));
        }
        QCOMPARE(view.status.text(), QStringLiteral("Status: Ready....."));
    }

    // Every pattern the open dialog offers opens through a slot whether the information line is on
    // or off; a metafile, which no image plugin can size, once failed with the line on.
    void everyOfferedFormatOpens_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("info");
        // Square: icons hold no other shape.
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // GIF bytes come from a helper, so this row does not rely on an image writer for GIF.
        const QByteArray gif = test::gifPicture(32, 32, {qRgb(0, 0, 255)}, QByteArray(32 * 32, '\0'));
        for (const QString& pattern : PictureFile::readablePatterns()) {
            // Drops the first two characters of each pattern, so "*.png" gives "png".
            const QString ext = pattern.mid(2);
            QByteArray bytes;
            QSize size(32, 32);
            if (ext == QLatin1String("wmf")) {
                bytes = test::placeableWmf(1440, 720, 1440);
                // A placeable metafile built with these arguments is expected to load at 96 by 48.
                size = QSize(96, 48);
            } else if (ext == QLatin1String("gif")) {
                bytes = gif;
            } else if (QImageWriter::supportedImageFormats().contains(ext.toLatin1())) {
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::WriteOnly);
                QVERIFY(image.save(&buffer, ext.toLatin1().constData()));
            } else {
                continue; // read-only plugin formats (svg, tga): nothing here writes them
            }
            // Each format gets two rows, one with the information line on and one with it off.
            for (const bool info : {true, false})
                QTest::addRow("%s, info %s", qPrintable(ext), info ? "on" : "off")
                    << QStringLiteral("p.") + ext << bytes << size << info;
        }
    }
    void everyOfferedFormatOpens()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QFETCH(bool, info);
        const QString path = m_dir.filePath(name);
        QVERIFY(test::writeBytes(path, bytes));
        RecordingView view;
        // A separate folder keeps this test's ShowFileInfo out of the shared Settings.ini that
        // other tests read.
        QTemporaryDir home;
        SettingsFile settings(home.filePath(QStringLiteral("Settings.ini")));
        settings.write(QStringLiteral("ShowFileInfo"), info ? QStringLiteral("1") : QStringLiteral("0"));
        CoverSlots slotOps(view.document, view.status, settings);
        // On failure the status text is printed, which names the error and the path.
        QVERIFY2(slotOps.openFile(1, path), qPrintable(view.status.text()));
        QCOMPARE(view.document.picture(1).size(), size);
        const QString expected = QStringLiteral("%1x%2  ").arg(size.width()).arg(size.height());
        // With the line on, it starts with the size and two spaces; with it off, it must be empty.
        QCOMPARE(view.document.infoLine(1).startsWith(expected), info);
        QCOMPARE(view.document.infoLine(1).isEmpty(), !info);
    }

    // Opening into slot 2 with ShowFileInfo off clears both information lines, slot 1's included,
    // and the picture's pixel stays green with BoxAroundCover set to 0.
    void infoSwitchedOffEmptiesBothLines()
    {
        RecordingView view;
        SettingsFile settings(m_dir.filePath(QStringLiteral("off.ini")));
        settings.write(QStringLiteral("ShowFileInfo"), QStringLiteral("0"));
        settings.write(QStringLiteral("BoxAroundCover"), QStringLiteral("0"));
        CoverSlots slotOps(view.document, view.status, settings);
        slotOps.openFile(2, picture(QStringLiteral("q.bmp"), 8, 8));
        QVERIFY(view.events.contains(QStringLiteral("info 1 []")));
        QVERIFY(view.events.contains(QStringLiteral("info 2 []")));
        QCOMPARE(view.pictures[1].pixelColor(0, 0), QColor(Qt::green));
    }

    void dropsThatAreRefused_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("status");
        // No URLs at all is refused before any file name is looked at.
        QTest::newRow("nothing") << QList<QUrl>{} << "Status: Only Picture Files Can Be Dropped Here";
        QTest::newRow("web address") << QList<QUrl>{QUrl(QStringLiteral("http://example.invalid/a.jpg"))}
                                     << "Status: Only Files On This Computer Can Be Dropped: http://example.invalid/a.jpg";
        // Refused by extension alone, so the file need not exist; the status shows only the file
        // name.
        QTest::newRow("text file") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/readme.txt"))}
                                   << "Status: Not A Picture Format: readme.txt";
        // A name with no dot has no extension, even when the name itself is "jpg".
        QTest::newRow("no extension") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/jpg"))}
                                      << "Status: Not A Picture Format: jpg";
        // Only the first URL is judged; the picture after it is ignored.
        QTest::newRow("only the first file counts")
            << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/notes.doc")),
                           QUrl::fromLocalFile(QStringLiteral("/tmp/cover.jpg"))}
            << "Status: Not A Picture Format: notes.doc";
    }
    void dropsThatAreRefused()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, status);
        RecordingView view;
        SettingsFile settings(m_dir.filePath(QStringLiteral("Settings.ini")));
        CoverSlots slotOps(view.document, view.status, settings);
        QMimeData data;
        data.setUrls(urls);
        QVERIFY(!slotOps.drop(1, &data));
        // Exactly one event is expected: the refusal status, with no picture or information-line
        // change.
        QCOMPARE(view.events, QStringList{status});
    }

    void droppedFileThatFailsReportsIt()
    {
        RecordingView view;
        SettingsFile settings(m_dir.filePath(QStringLiteral("Settings.ini")));
        CoverSlots slotOps(view.document, view.status, settings);
        QMimeData data;
        // The upper-case GIF extension passes the name check, so the failure comes from loading
        // and the status names the full path.
        const QString gone = m_dir.filePath(QStringLiteral("gone.GIF"));
        data.setUrls({QUrl::fromLocalFile(gone)});
        QVERIFY(!slotOps.drop(2, &data));
        QCOMPARE(view.events.last(), QStringLiteral("Status: Error! 53 File not found: ") + gone);
        // Slot 2's recorded picture stays a null image because no picture was set.
        QVERIFY(view.pictures[1].isNull());
    }

    void savingAnEmptySlotFails()
    {
        RecordingView view;
        SettingsFile settings(m_dir.filePath(QStringLiteral("Settings.ini")));
        CoverSlots slotOps(view.document, view.status, settings);
        // save on an empty slot must throw; reaching QFAIL means it returned normally.
        try {
            slotOps.save(1, m_dir.filePath(QStringLiteral("empty.bmp")));
            QFAIL("an empty slot was saved");
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number, Err::InvalidPicture);
        }
        // The failed save must leave no file behind.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("empty.bmp"))));
    }
};

// QTEST_MAIN creates the application and runs each private slot, once per row of its _data
// function.
QTEST_MAIN(tst_CoverSlots)
#include "tst_CoverSlots.moc"
