/*
 * Runs the program binary as its own process with command-line options and checks its exit code,
 * its stderr and the PDF it writes. Each PDF is either rasterised at 100 dpi, with coloured boxes
 * measured in centimetres, or read word by word with positions. initTestCase writes the shared
 * pictures and text files into one temporary folder. Each job gets a --home folder, so its
 * Settings.ini is empty, prepared by the test or read back afterwards with settingsValue to see
 * whether PrintedToDate was counted. Tests that really print are gated by TESSALY_REQUIRE_CUPS.
 */
#include "PageRaster.h"
#include "PdfWords.h"
#include "PictureBytes.h"
#include "ProgramRun.h"
#include "Quadrants.h"
#include "TestSupport.h"
#include "base/ShippedData.h"
#include "catalogue/CoverCatalogue.h"
#include "coverfile/CoverFile.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace tessaly;
using tessaly::test::ProgramRun;
using tessaly::test::runProgram;

namespace {

// Returns the value of key from the Settings.ini in home, or an empty string if the file cannot be
// opened or no line starts with "key=". Section headers are never matched, and trimmed() drops the
// \r of CRLF lines.
QString settingsValue(const QString& home, const QString& key)
{
    QFile f(home + QStringLiteral("/Settings.ini"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key.toLatin1() + '='))
            return QString::fromLatin1(line.mid(key.size() + 1)).trimmed();
    return {};
}

} // namespace

// Shared fixtures live in m_dir for the whole test case. home() is one --home folder reused by the
// jobs that pass it.
class tst_HeadlessJob : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of a solid red JPEG that slot 1 uses in most jobs.
    QString m_red;
    // Path of a solid blue BMP that slot 2 uses in most jobs.
    QString m_blue;

    // The same folder for each call, so anything a job leaves there is seen by later jobs that use
    // home().
    QString home() const { return m_dir.path() + QStringLiteral("/home"); }

private slots:
    void initTestCase()
    {
        m_red = m_dir.path() + QStringLiteral("/red.jpg");
        m_blue = m_dir.path() + QStringLiteral("/blue.bmp");
        // Large enough that the one-pixel frame of a loaded picture is far thinner than the tolerance.
        QImage red(1000, 1000, QImage::Format_RGB32);
        red.fill(Qt::red);
        // Red and blue are written as JPEG and BMP, so jobs read two different picture formats.
        QVERIFY(red.save(m_red, "JPEG"));
        QImage blue(1000, 800, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QVERIFY(blue.save(m_blue, "BMP"));
        // Not a picture despite its extension. The damaged-picture, corrupt-template and
        // not-a-cover-file rows use it.
        QVERIFY(test::writeBytes(m_dir.filePath(QStringLiteral("text.jpg")), "no picture in here\n"));
        // Tab-separated title and time with CRLF line ends. The "DVD tracks" row looks for
        // "Intro".
        QVERIFY(test::writeBytes(m_dir.filePath(QStringLiteral("tracks.txt")), "Intro\t1:02\r\nSecond Song\t3:45\r\n"));
        // The lone byte 0xE9 before the newline is not valid UTF-8, which the "track file not
        // UTF-8" row relies on.
        QVERIFY(test::writeBytes(m_dir.filePath(QStringLiteral("latin1.txt")), "Caf\xe9\n"));
        // A CUE sheet whose TITLE "Overture" must reach the back face.
        QVERIFY(test::writeBytes(m_dir.filePath(QStringLiteral("album.cue")),
                                 "FILE \"album.flac\" WAVE\nTRACK 01 AUDIO\nTITLE \"Overture\"\nINDEX 01 00:00:00\n"));
        // An M3U playlist whose EXTINF title "Finale" must reach the back face.
        QVERIFY(test::writeBytes(m_dir.filePath(QStringLiteral("album.m3u")), "#EXTINF:200,Finale\nfinale.ogg\n"));
    }

    // Each text the options ask for lands on its face: the title in the top part of the front, the
    // spine text inside every spine, the tracks on the back.
    void textOptionsLandOnTheirFaces_data()
    {
        QTest::addColumn<QString>("cover");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("text");
        // Each rectangle is x, y, width and height in cm on the page.
        QTest::addColumn<QList<QRectF>>("facesCm"); // on the page; the words lie in one of them
        QTest::addColumn<int>("count");              // how often the text is on the page
        // DVD wrap at (0.4, 1.0): back 13.05, spine 1.4, front 13.05 wide, 18.3 high.
        QTest::newRow("DVD title") << "DVD Normal {0005}" << "--title" << "Holiday" << QList<QRectF>{{14.85, 1.0, 13.05, 9.15}} << 1;
        // The spine starts at 0.4 + 13.05 = 13.45 cm and is 1.4 cm wide.
        QTest::newRow("DVD spine") << "DVD Normal {0005}" << "--spine" << "Holiday" << QList<QRectF>{{13.45, 1.0, 1.4, 18.3}} << 1;
        // The back face is the first 13.05 cm from x 0.4.
        QTest::newRow("DVD tracks") << "DVD Normal {0005}" << "--tracks" << "Intro" << QList<QRectF>{{0.4, 1.0, 13.05, 18.3}} << 1;
        QTest::newRow("tracks of a CUE sheet")
            << "DVD Normal {0005}" << "--tracks=album.cue" << "Overture" << QList<QRectF>{{0.4, 1.0, 13.05, 18.3}} << 1;
        QTest::newRow("tracks of a playlist")
            << "DVD Normal {0005}" << "--tracks=album.m3u" << "Finale" << QList<QRectF>{{0.4, 1.0, 13.05, 18.3}} << 1;
        // Jewel case back inlay at (3.1, 15.5): spine 0.65, back 13.8, spine 0.65, 11.8 high.
        QTest::newRow("jewel spines") << "CD Jewel Case Front/Back" << "--spine" << "Artist"
                                      << QList<QRectF>{{3.1, 15.5, 0.65, 11.8}, {17.55, 15.5, 0.65, 11.8}} << 2;
        // The jewel case front is slot 1's 12.1 cm square at (4.6, 2.1). Its top half is 6.05 cm
        // high.
        QTest::newRow("jewel title") << "CD Jewel Case Front/Back" << "--title" << "Album" << QList<QRectF>{{4.6, 2.1, 12.1, 6.05}} << 1;
        // The sticky label is 12 cm square at (1.2, 0.4), and the title must lie in its top 6 cm.
        QTest::newRow("label title on the disc")
            << "CD/DVD Sticky Label (Off Set)" << "--title" << "Disc" << QList<QRectF>{{1.2, 0.4, 12, 6}} << 1;
    }
    void textOptionsLandOnTheirFaces()
    {
        QFETCH(QString, cover);
        QFETCH(QString, option);
        QFETCH(QString, text);
        QFETCH(QList<QRectF>, facesCm);
        QFETCH(int, count);
        const QString pdf = m_dir.path() + QStringLiteral("/text.pdf");
        // "--tracks=FILE" names the track file of the row; "--tracks" alone takes tracks.txt.
        QString value = text;
        if (option.startsWith(QLatin1String("--tracks"))) {
            // "--tracks=album.cue" gives m_dir/album.cue through the part after '='. Plain
            // "--tracks" gives tracks.txt. Either way the option is passed as "--tracks <path>".
            value = m_dir.filePath(option.contains(QLatin1Char('=')) ? option.section(QLatin1Char('='), 1) : QStringLiteral("tracks.txt"));
            option = QStringLiteral("--tracks");
        }
        // --one-sheet keeps every face on one page. Without it, a DVD export puts the inlay on a
        // second page (see exportPages).
        const ProgramRun r = runProgram({"--home", home(), "--cover", cover, "--slot1", m_red, "--slot2", m_blue, option,
                                         value, "--one-sheet", "--pdf", pdf});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        int found = 0;
        for (const test::PdfWord& word : test::pdfWords(pdf)) {
            // Only exact whole-word matches count, so each text option is a single word.
            if (word.text != text)
                continue;
            ++found;
            const bool inside = std::any_of(facesCm.begin(), facesCm.end(), [&word](const QRectF& face) {
                // Allows 0.05 cm on every side of the face for rounding in the word box.
                return face.adjusted(-0.05, -0.05, 0.05, 0.05).contains(word.box);
            });
            QVERIFY2(inside, qPrintable(QStringLiteral("%1 at %2,%3 %4x%5").arg(word.text).arg(word.box.x()).arg(word.box.y())
                                            .arg(word.box.width()).arg(word.box.height())));
        }
        // found must equal count exactly, so a text missing from a face fails, and so does a text
        // drawn more often than expected.
        QCOMPARE(found, count);
    }

    void help()
    {
        const ProgramRun r = runProgram({QStringLiteral("--help")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains(QStringLiteral("--cover \"<catalogue entry text>\"")));
    }

    void exportsAtCatalogueGeometry_data()
    {
        QTest::addColumn<QString>("cover");
        QTest::addColumn<QString>("only");
        // Expected box of slot 1's red in cm. A null rectangle means red must not appear.
        QTest::addColumn<QRectF>("redCm");
        QTest::addColumn<QRectF>("blueCm");
        // Both slots of a jewel case on a portrait page; the inlay of a DVD case on its own.
        QTest::newRow("jewel case") << "CD Jewel Case Front/Back" << "" << QRectF(4.6, 2.1, 12.1, 12.1)
                                    << QRectF(3.1, 15.5, 15.1, 11.8);
        // --only 2 exports just the inlay, so no red is expected.
        QTest::newRow("DVD inlay only") << "DVD Normal {0005}" << "2" << QRectF() << QRectF(4.1, 3.1, 12.3, 18.4);
    }
    void exportsAtCatalogueGeometry()
    {
        QFETCH(QString, cover);
        QFETCH(QString, only);
        QFETCH(QRectF, redCm);
        QFETCH(QRectF, blueCm);
        const QString pdf = m_dir.path() + QStringLiteral("/out.pdf");
        QStringList args{"--home", home(), "--cover", cover, "--slot1", m_red, "--slot2", m_blue, "--pdf", pdf};
        // An empty "only" column means the option is left out and both slots are exported.
        if (!only.isEmpty())
            args << QStringLiteral("--only") << only;
        const ProgramRun r = runProgram(args);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // Rendered at 100 dpi, the resolution that boxCm and pageSizeCm are also given.
        const QImage page = test::rasterisePdf(pdf, 100);
        QVERIFY(!page.isNull());
        // The catalogue's DVD inlay runs past the edge of the landscape sheet: alone, it is printed
        // whole on a portrait sheet.
        const QRectF sheet(QPointF(0, 0), test::pageSizeCm(page, 100));
        // Expected boxes are clipped to the rendered sheet, so parts that run past its edge are
        // not looked for.
        redCm &= sheet;
        blueCm &= sheet;
        const QRectF red = test::boxCm(page, 100, test::near(Qt::red));
        const QRectF blue = test::boxCm(page, 100, test::near(Qt::blue));
        // For the inlay-only row, red must be absent rather than merely small.
        if (redCm.isNull())
            QVERIFY(red.isEmpty());
        else
            TESSALY_COMPARE_BOX(red, redCm);
        TESSALY_COMPARE_BOX(blue, blueCm);
        // Export is not printing: no covers are counted.
        QCOMPARE(settingsValue(home(), QStringLiteral("PrintedToDate")), QString());
    }

    // A PDF needs nothing from the print system, so an export neither asks it nor waits for it;
    // a print job, run the same way, shows that the print system is reached through this server.
    void exportLeavesThePrintSystemAlone_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("asks");
        QTest::newRow("export") << "--pdf" << false;
        QTest::newRow("print") << "--print" << true;
    }
    void exportLeavesThePrintSystemAlone()
    {
        QFETCH(QString, output);
        QFETCH(bool, asks);
        QTemporaryDir dir;
        // A local socket that the job's print system client is pointed at through CUPS_SERVER. Any
        // connection to it counts as the job asking the print system.
        QLocalServer printSystem;
        QVERIFY(printSystem.listen(dir.filePath(QStringLiteral("cups.sock"))));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), printSystem.fullServerName());
        // CUPS_SERVERROOT points CUPS configuration lookup at the empty temporary folder.
        env.insert(QStringLiteral("CUPS_SERVERROOT"), dir.path());
        // With DISPLAY and QT_QPA_PLATFORM removed, the job starts without a display to connect
        // to.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        QProcess job;
        job.setProcessEnvironment(env);
        QStringList args{"--home", home(), "--cover", "DVD Normal {0005}", "--slot1", m_red, "--slot2", m_blue, output};
        // Only the export gets a file argument. --print takes none.
        if (output == QLatin1String("--pdf"))
            args << dir.filePath(QStringLiteral("out.pdf"));
        job.start(test::programBinary(), args);
        QVERIFY(job.waitForStarted());
        bool asked = false;
        QDeadlineTimer deadline(60000);
        // Polls in 50 ms steps, checking for a connection and for the end of the job, for at most
        // 60 s.
        while (job.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            if (printSystem.waitForNewConnection(50)) {
                asked = true;
                // A print system that hangs up: the job ends with its failure instead of waiting.
                printSystem.nextPendingConnection()->abort();
            }
            job.waitForFinished(50);
        }
        // If the job is still running at the deadline, the comma expression kills it, waits for it
        // and yields false, so the check fails without leaving the process behind.
        QVERIFY(job.state() == QProcess::NotRunning || (job.kill(), job.waitForFinished(), false));
        QCOMPARE(asked, asks);
        // A print row only shows that the print system was asked. Its exit code is not checked,
        // because the connection is cut.
        if (!asks) {
            QCOMPARE(job.exitCode(), 0);
            QVERIFY(QFile::exists(dir.filePath(QStringLiteral("out.pdf"))));
        }
    }

    // --separate: the cover, then the inlay it would hide, each on its own page at its catalogue place.
    void exportsOnePagePerSlot()
    {
        const QString pdf = m_dir.path() + QStringLiteral("/separate.pdf");
        // Without the frame the red reaches the picture's edge, as the catalogue measures it.
        const QString unframed = m_dir.path() + QStringLiteral("/unframed");
        QDir().mkpath(unframed);
        QFile settings(unframed + QStringLiteral("/Settings.ini"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        // Settings are written in the [SETTINGS] section with CRLF line ends, as the program's own
        // file has them.
        settings.write("[SETTINGS]\r\nBoxAroundCover=0\r\n");
        settings.close();
        // The HD DVD case gets two pages with --separate: the cover on page 1 and the inlay over
        // it on page 2.
        const ProgramRun r = runProgram({"--home", unframed, "--cover", "HD DVD Case (Amaray)(High Definition)", "--slot1", m_red,
                                  "--slot2", m_blue, "--separate", "--pdf", pdf});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(test::pdfPageCount(pdf), 2);
        const QImage first = test::rasterisePdf(pdf, 100, 1);
        const QImage second = test::rasterisePdf(pdf, 100, 2);
        QVERIFY(!first.isNull() && !second.isNull());
        TESSALY_COMPARE_BOX(test::boxCm(first, 100, test::near(Qt::red)), QRectF(0.4, 1.0, 27.1, 14.9));
        // Each page holds its own slot only: no blue on the cover page and no red on the inlay
        // page.
        QVERIFY(test::boxCm(first, 100, test::near(Qt::blue)).isEmpty());
        TESSALY_COMPARE_BOX(test::boxCm(second, 100, test::near(Qt::blue)), QRectF(4.1, 3.1, 11.7, 14.5));
        QVERIFY(test::boxCm(second, 100, test::near(Qt::red)).isEmpty());
        // An export into a home with prepared settings still adds no PrintedToDate.
        QCOMPARE(settingsValue(unframed, QStringLiteral("PrintedToDate")), QString());
    }

    // Pages of an export: where slot 2 lies over slot 1 each slot gets a page, as the window
    // preselects; a cover with one slot has only slot 1, whatever slot 2 was given. Templates named
    // bare come from the program folder, which a batch run sets up with the sample templates.
    void exportPages_data()
    {
        QTest::addColumn<QStringList>("args");
        // Expected number of PDF pages.
        QTest::addColumn<int>("pages");
        // Expected red box on page 1 in cm. A null rectangle skips the check.
        QTest::addColumn<QRectF>("redCm");
        // Whether blue appears on any page, which tells whether slot 2 was used at all.
        QTest::addColumn<bool>("blue");
        QTest::newRow("DVD: the inlay over the cover gets a page") << QStringList{"--cover", "DVD Normal {0005}"} << 2
                                                                   << QRectF(0.4, 1.0, 27.5, 18.3) << true;
        QTest::newRow("DVD forced onto one sheet")
            << QStringList{"--cover", "DVD Normal {0005}", "--one-sheet"} << 1 << QRectF() << true;
        QTest::newRow("jewel case: side by side on one sheet")
            << QStringList{"--cover", "CD Jewel Case Front/Back"} << 1 << QRectF(4.6, 2.1, 12.1, 12.1) << true;
        QTest::newRow("sticky label: slot 1 only")
            << QStringList{"--cover", "CD/DVD Sticky Label (Off Set)"} << 1 << QRectF(1.2, 0.4, 12.0, 12.0) << false;
        // A one-cover template with --separate still gives one page, because there is no second
        // slot.
        QTest::newRow("one-cover template, page per slot")
            << QStringList{"--cover", "DVD Normal {0005}", "--template", "CD Slimline Case Insert.tsy", "--separate"} << 1
            << QRectF(2.9, 4.5, 24.0, 12.0) << false;
        QTest::newRow("the README's template example")
            << QStringList{"--cover", "CD Jewel Case Front/Back", "--template", "Audio Cassette J-Card.tsy"} << 1
            << QRectF(5.4, 2.0, 10.2, 10.2) << true;
    }
    void exportPages()
    {
        QFETCH(QStringList, args);
        QFETCH(int, pages);
        QFETCH(QRectF, redCm);
        QFETCH(bool, blue);
        // A new temporary folder per row gives each job a home with no settings and no earlier
        // count.
        QTemporaryDir fresh;
        const QString pdf = fresh.filePath(QStringLiteral("out.pdf"));
        // The row's arguments come after the common ones, so each row adds its cover and any
        // further options.
        const ProgramRun r = runProgram(QStringList{"--home", fresh.filePath(QStringLiteral("home")), "--slot1", m_red,
                                                    "--slot2", m_blue, "--pdf", pdf} +
                                        args);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(test::pdfPageCount(pdf), pages);
        const QImage first = test::rasterisePdf(pdf, 100, 1);
        QVERIFY(!first.isNull());
        if (!redCm.isNull())
            QVERIFY(test::closeTo(test::boxCm(first, 100, test::near(Qt::red)), redCm, 0.06));
        bool blueSeen = false;
        // Blue is looked for on every page, because slot 2 may sit on page 1 or on a page of its
        // own.
        for (int page = 1; page <= pages; ++page)
            blueSeen |= !test::boxCm(test::rasterisePdf(pdf, 100, page), 100, test::near(Qt::blue)).isEmpty();
        QCOMPARE(blueSeen, blue);
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // A path that should never be written. Every row here fails before or while making the
        // PDF.
        const QString pdf = QDir::tempPath() + QStringLiteral("/tessaly-never.pdf");
        // Exit code 1 means the job ran and failed. Exit code 2 means the arguments themselves are
        // not accepted, as in the rows with mutually exclusive options or no job.
        QTest::newRow("unknown cover") << QStringList{"--cover", "DVD Normal {ST 0005}", "--pdf", pdf} << 1
                                       << "Not a cover type of the catalogue: \"DVD Normal {ST 0005}\" (tessaly --list-covers";
        QTest::newRow("separator row") << QStringList{"--cover", "-", "--pdf", pdf} << 1
                                       << "Not a cover type of the catalogue";
        QTest::newRow("missing picture") << QStringList{"--cover", "VHS Standard Size", "--slot1", "/nonexistent.jpg",
                                                        "--pdf", pdf}
                                         << 1 << "Status: Error! 53 File not found: /nonexistent.jpg";
        QTest::newRow("damaged picture") << QStringList{"--cover", "VHS Standard Size", "--slot2", m_dir.filePath("text.jpg"),
                                                        "--pdf", pdf}
                                         << 1 << "Status: Error! 481 Invalid picture: " + m_dir.filePath("text.jpg");
        QTest::newRow("copies not a number") << QStringList{"--cover", "VHS Standard Size", "--slot1", m_red, "--copies",
                                                            "abc", "--pdf", pdf}
                                             << 1 << "13 Type mismatch: --copies abc";
        QTest::newRow("pdf folder missing") << QStringList{"--cover", "VHS Standard Size", "--slot1", m_red, "--pdf",
                                                           "/nonexistent-folder/out.pdf"}
                                            << 1 << "75 Path/File access error: /nonexistent-folder/out.pdf (No such file or directory)";
        QTest::newRow("pdf is a folder") << QStringList{"--cover", "VHS Standard Size", "--slot1", m_red, "--pdf", m_dir.path()}
                                         << 1 << "75 Path/File access error: " + m_dir.path() + " (";
        QTest::newRow("empty slot") << QStringList{"--cover", "VHS Standard Size", "--pdf", pdf} << 1
                                    << "Status: 481 Slot 1 has no picture";
        QTest::newRow("no picture for slot 2")
            << QStringList{"--cover", "CD Jewel Case Front/Back", "--slot1", m_red, "--pdf", pdf} << 1
            << "Status: 481 Slot 2 has no picture";
        QTest::newRow("slot 2 of the sticky label")
            << QStringList{"--cover", "CD/DVD Sticky Label (Off Set)", "--slot1", m_red, "--only", "2", "--pdf", pdf}
            << 1 << "Status: 9 This cover has no slot 2";
        // A bare template name is looked up under the --home folder's Templates folder, as the
        // message shows.
        QTest::newRow("template not found")
            << QStringList{"--cover", "VHS Standard Size", "--template", "Nothing Here.tsy", "--slot1", m_red, "--pdf", pdf}
            << 1 << "Status: Template not found: " + home() + "/Templates/Nothing Here.tsy";
        QTest::newRow("template path not found")
            << QStringList{"--cover", "VHS Standard Size", "--template", "/nonexistent/a.tsy", "--slot1", m_red, "--pdf", pdf}
            << 1 << "Status: Template not found: /nonexistent/a.tsy";
        QTest::newRow("template that does not parse")
            << QStringList{"--cover", "VHS Standard Size", "--template", m_dir.filePath("text.jpg"), "--slot1", m_red,
                           "--pdf", pdf}
            << 1 << "Status: This Template Appears to be Corrupt: " + m_dir.filePath("text.jpg");
        QTest::newRow("one sheet and a page per slot")
            << QStringList{"--cover", "DVD Normal {0005}", "--one-sheet", "--separate", "--pdf", pdf} << 2
            << "--one-sheet goes with --pdf";
        QTest::newRow("bad arguments") << QStringList{"--print", "--pdf", pdf} << 2 << "Usage:";
        QTest::newRow("page per slot, slot 2 empty")
            << QStringList{"--cover", "DVD Normal {0005}", "--slot1", m_red, "--separate", "--pdf", pdf} << 1
            << "Status: 481 Slot 2 has no picture";
        QTest::newRow("spine on the sticky label")
            << QStringList{"--cover", "CD/DVD Sticky Label (Off Set)", "--slot1", m_red, "--spine", "x", "--pdf", pdf} << 1
            << "Status: --spine: the cover \"CD/DVD Sticky Label (Off Set)\" has no spine";
        QTest::newRow("tracks on the sleeve's front only")
            << QStringList{"--cover", "CD Jewel Case Front x2", "--slot1", m_red, "--slot2", m_red, "--tracks",
                           m_dir.filePath("tracks.txt"), "--pdf", pdf}
            << 1 << "Status: --tracks: the cover \"CD Jewel Case Front x2\" has no back face";
        // Only the start of the message is given, because the read error that follows comes from
        // the system.
        QTest::newRow("track file missing")
            << QStringList{"--cover", "DVD Normal {0005}", "--slot1", m_red, "--tracks", "/nonexistent/t.txt", "--pdf", pdf}
            << 1 << "Status: --tracks /nonexistent/t.txt: cannot be read: ";
        QTest::newRow("track file not UTF-8")
            << QStringList{"--cover", "DVD Normal {0005}", "--slot1", m_red, "--tracks", m_dir.filePath("latin1.txt"),
                           "--pdf", pdf}
            << 1 << "Status: --tracks " + m_dir.filePath("latin1.txt") + ": ";
        QTest::newRow("title without a job") << QStringList{"--title", "Film"} << 2 << "A batch job needs --print or --pdf";
        QTest::newRow("page per slot for the printer")
            << QStringList{"--cover", "DVD Normal {0005}", "--separate", "--print"} << 2 << "--separate goes with --pdf";
        QTest::newRow("cover file missing") << QStringList{"--cover-file", "/nonexistent/c.tessaly", "--pdf", pdf} << 1
                                            << "--cover-file: 53 File not found: /nonexistent/c.tessaly";
        QTest::newRow("cover file that is none")
            << QStringList{"--cover-file", m_dir.filePath("text.jpg"), "--pdf", pdf} << 1
            << "--cover-file: 321 Invalid file format: not a cover file";
        QTest::newRow("cover file and a cover type")
            << QStringList{"--cover-file", "a.tessaly", "--cover", "VHS Standard Size", "--pdf", pdf} << 2
            << "--cover-file: the file holds the cover type and layout";
        QTest::newRow("cover file without a job") << QStringList{"--cover-file", "a.tessaly"} << 2
                                                  << "A batch job needs --print or --pdf (or --save-cover)";
        QTest::newRow("saved cover into a missing folder")
            << QStringList{"--cover", "VHS Standard Size", "--slot1", m_red, "--save-cover", "/nonexistent-folder/c.tessaly"}
            << 1 << "--save-cover: 76 Path not found: /nonexistent-folder/c.tessaly";
        QTest::newRow("saved cover onto a folder")
            << QStringList{"--cover", "VHS Standard Size", "--slot1", m_red, "--save-cover", m_dir.path()} << 1
            << "--save-cover: 75 Path/File access error: " + m_dir.path();
    }
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // Every row runs with home() prepended, so "template not found" can expect
        // home()/Templates in its message.
        const ProgramRun r = runProgram(QStringList{"--home", home()} + args);
        QCOMPARE(r.exitCode, exitCode);
        // The message is matched as a substring, so only a stable part of it needs to be given.
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // The message alone: no warning of the toolkit around it.
        if (exitCode == 1)
            QVERIFY2(!r.err.trimmed().contains(QLatin1Char('\n')), qPrintable(r.err));
    }

    void listsCoversAndVersion()
    {
        const ProgramRun covers = runProgram({QStringLiteral("--list-covers")});
        QCOMPARE(covers.exitCode, 0);
        const QStringList lines = covers.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(lines.contains(QStringLiteral("DVD Normal {0005}")));
        QVERIFY(lines.contains(QStringLiteral("CD/DVD Sticky Label (Off Set)")));
        // The "-" separator row of the catalogue is never listed, and --cover rejects it too (see
        // failures).
        QVERIFY(!lines.contains(QStringLiteral("-")));
        // Fewer than 30 lines keeps the list to cover types rather than, for example, printing the
        // whole catalogue.
        QVERIFY(!lines.isEmpty() && lines.size() < 30);
        // Every listed entry is one that --cover takes.
        const ProgramRun job = runProgram({QStringLiteral("--home"), home(), QStringLiteral("--cover"), lines.constLast(),
                                    QStringLiteral("--slot1"), m_red, QStringLiteral("--slot2"), m_red,
                                    QStringLiteral("--pdf"), m_dir.filePath(QStringLiteral("last.pdf"))});
        QVERIFY2(job.exitCode == 0, qPrintable(job.err));

        const ProgramRun version = runProgram({QStringLiteral("--version")});
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.out.trimmed(), QStringLiteral("Tessaly 2.2.0"));
    }

    // A picture larger than it prints is decoded at a reduced size on the command line; the page
    // must not show it moved, turned or mirrored. Four coloured quadrants show all of that.
    void largePictureDecodedSmallerKeepsItsPlace_data()
    {
        QTest::addColumn<QString>("quality");
        QTest::newRow("150 dpi: quarters, then shrunk") << "150";
        QTest::newRow("600 dpi: shrunk from the whole") << "600";
        QTest::newRow("1200 dpi: more than the picture, decoded whole") << "1200";
    }
    void largePictureDecodedSmallerKeepsItsPlace()
    {
        QFETCH(QString, quality);
        const QString picture = m_dir.path() + QStringLiteral("/quadrants.jpg");
        // 4000 px wide is above what the 12.1 cm slot needs at 150 dpi (about 715 px) and 600 dpi
        // (about 2858 px), but below 1200 dpi (about 5717 px). That is why the rows differ as
        // their names say.
        QVERIFY(test::quadrants(4000, 3200, Qt::yellow).save(picture, "JPEG", 95));
        // One home per quality, so each row's PrintQuality stays its own.
        const QString scaledHome = m_dir.path() + QStringLiteral("/quality") + quality;
        QDir().mkpath(scaledHome);
        QFile settings(scaledHome + QStringLiteral("/Settings.ini"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[SETTINGS]\r\nPrintQuality=" + quality.toLatin1() + "\r\nBoxAroundCover=0\r\n");
        settings.close();

        const QString pdf = m_dir.path() + QStringLiteral("/quadrants.pdf");
        // --only 1 keeps the blue slot 2 off the page, so the only blue measured is the
        // quadrant's.
        const ProgramRun r = runProgram({"--home", scaledHome, "--cover", "CD Jewel Case Front/Back", "--slot1", picture,
                                  "--slot2", m_blue, "--only", "1", "--pdf", pdf});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const QImage page = test::rasterisePdf(pdf, 100);
        QVERIFY(!page.isNull());
        // Slot 1 of the jewel case: 12.1 cm square at (4.6, 2.1).
        const double half = 12.1 / 2;
        // Each quadrant must cover its own quarter of the slot. A move, turn or mirror would swap
        // colours between the quarters.
        TESSALY_COMPARE_BOX(test::boxCm(page, 100, test::near(Qt::red)), QRectF(4.6, 2.1, half, half));
        TESSALY_COMPARE_BOX(test::boxCm(page, 100, test::near(Qt::green)), QRectF(4.6 + half, 2.1, half, half));
        TESSALY_COMPARE_BOX(test::boxCm(page, 100, test::near(Qt::blue)), QRectF(4.6, 2.1 + half, half, half));
        TESSALY_COMPARE_BOX(test::boxCm(page, 100, test::near(Qt::yellow)),
                            QRectF(4.6 + half, 2.1 + half, half, half));
    }

    void printsThroughDefaultPrinterAndCounts()
    {
        TESSALY_REQUIRE_CUPS();
        // A home of its own, so the count starts from nothing.
        const QString printHome = m_dir.path() + QStringLiteral("/printhome");
        const QStringList job{"--home", printHome, "--cover", "CD Jewel Case Front x2", "--slot1", m_red,
                              "--slot2", m_blue, "--copies", "2", "--print"};
        ProgramRun r = runProgram(job);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // Two slots times two copies gives 4.
        QCOMPARE(settingsValue(printHome, QStringLiteral("PrintedToDate")), QStringLiteral("4"));
        r = runProgram(job + QStringList{"--only", "1"});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // --only 1 prints one slot times two copies, adding 2 to the 4 already counted, which
        // gives 6.
        QCOMPARE(settingsValue(printHome, QStringLiteral("PrintedToDate")), QStringLiteral("6"));
    }

    // A cover saved by one job prints as it was made in another, without the template it was laid
    // out with and in a program folder of its own; options given with it replace a slot's picture
    // or add a text.
    void savedCoverPrintsAsItWasMade_data()
    {
        QTest::addColumn<QStringList>("made");
        QTest::addColumn<QStringList>("reused");
        QTest::addColumn<QRectF>("redCm");
        // The expected blue box, or a null rectangle when the row expects no blue.
        QTest::addColumn<QRectF>("blueCm"); // null: no blue on the page
        // Words that must all appear in the reused cover's PDF.
        QTest::addColumn<QStringList>("words");
        const QStringList jewel{"--cover", "CD Jewel Case Front/Back", "--slot1", m_red, "--slot2", m_blue};
        QTest::newRow("cover type") << jewel << QStringList{} << QRectF(4.6, 2.1, 12.1, 12.1)
                                    << QRectF(3.1, 15.5, 15.1, 11.8) << QStringList{};
        QTest::newRow("template, gone since")
            << QStringList{"--cover", "CD Jewel Case Front/Back", "--template", m_dir.filePath("gone/J-Card.tsy"),
                           "--slot1", m_red, "--slot2", m_blue}
            << QStringList{} << QRectF(5.4, 2.0, 10.2, 10.2) << QRectF(5.4, 14.5, 10.2, 10.2) << QStringList{};
        // With both slots red, the red box spans both: x from 3.1 to 18.2, and y from 2.1 to 15.5
        // + 11.8 = 27.3, which is 25.2 cm high.
        QTest::newRow("slot 2 replaced") << jewel << QStringList{"--slot2", m_red} << QRectF(3.1, 2.1, 15.1, 25.2)
                                         << QRectF() << QStringList{};
        // The saved title stays and the spine text given with --cover-file is added.
        QTest::newRow("text added to the saved one") << jewel + QStringList{"--title", "Original"}
                                                     << QStringList{"--spine", "Encore"} << QRectF(4.6, 2.1, 12.1, 12.1)
                                                     << QRectF(3.1, 15.5, 15.1, 11.8) << QStringList{"Original", "Encore"};
    }
    void savedCoverPrintsAsItWasMade()
    {
        QFETCH(QStringList, made);
        QFETCH(QStringList, reused);
        QFETCH(QRectF, redCm);
        QFETCH(QRectF, blueCm);
        QFETCH(QStringList, words);
        QTemporaryDir dir;
        const QString templateFile = m_dir.filePath(QStringLiteral("gone/J-Card.tsy"));
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("gone"))));
        // The old copy is removed first, because QFile::copy does not overwrite an existing file.
        QFile::remove(templateFile);
        QVERIFY(QFile::copy(ShippedData::path(QStringLiteral("Templates/Audio Cassette J-Card.tsy")), templateFile));
        const QString cover = dir.filePath(QStringLiteral("made.tessaly"));
        const QString first = dir.filePath(QStringLiteral("first.pdf"));
        // The first job saves the cover file and exports it in the same run, so the second job has
        // a page to compare against.
        ProgramRun r = runProgram(QStringList{"--home", dir.filePath(QStringLiteral("one"))} + made +
                                  QStringList{"--save-cover", cover, "--one-sheet", "--pdf", first});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // The template is removed before the cover is reused, so the layout must come from the
        // cover file alone.
        QFile::remove(templateFile);

        const QString again = dir.filePath(QStringLiteral("again.pdf"));
        // A different home from the first job, so nothing carries over except through the cover
        // file.
        r = runProgram(QStringList{"--home", dir.filePath(QStringLiteral("two")), "--cover-file", cover} + reused +
                       QStringList{"--one-sheet", "--pdf", again});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // Not even a warning is expected, for example about the missing template.
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        const QImage page = test::rasterisePdf(again, 100);
        QVERIFY(!page.isNull());
        TESSALY_COMPARE_BOX(test::boxCm(page, 100, test::near(Qt::red)), redCm);
        if (blueCm.isNull())
            QVERIFY(test::boxCm(page, 100, test::near(Qt::blue)).isEmpty());
        else
            TESSALY_COMPARE_BOX(test::boxCm(page, 100, test::near(Qt::blue)), blueCm);
        QStringList found;
        for (const test::PdfWord& word : test::pdfWords(again))
            found << word.text;
        for (const QString& word : std::as_const(words))
            QVERIFY2(found.contains(word), qPrintable(found.join(' ')));
        // Nothing changed on the command line: the very page the first job exported.
        if (reused.isEmpty())
            QVERIFY(test::meanDifference(test::rasterisePdf(first, 100), page) <= 1.0);
    }

    // --save-cover alone writes the file and nothing else; the photo goes in as its file was.
    void saveCoverAloneWritesOnlyTheFile()
    {
        QTemporaryDir dir;
        const QString cover = dir.filePath(QStringLiteral("alone.tessaly"));
        // No --pdf or --print is given, so the job only writes the cover file.
        const ProgramRun r = runProgram({"--home", dir.filePath(QStringLiteral("home")), "--cover", "DVD Normal {0005}",
                                         "--slot1", m_red, "--title", "Alone", "--save-cover", cover});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const CoverFile saved = CoverFile::load(cover);
        QCOMPARE(saved.type->entry, QStringLiteral("DVD Normal {0005}"));
        QFile red(m_red);
        QVERIFY(red.open(QIODevice::ReadOnly));
        // Slot 1 keeps the picture file's exact bytes.
        QCOMPARE(saved.slot(1).source, red.readAll());
        QVERIFY(saved.slot(2).picture.isNull());
        QCOMPARE(saved.slot(1).texts.size(), size_t(1));
        QCOMPARE(saved.slot(1).texts.front().text, QStringLiteral("Alone"));
        // The home is a subfolder, so the only file in dir must be the cover itself, with no PDF
        // written beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("alone.tessaly")});
        // Saving a cover adds no PrintedToDate.
        QCOMPARE(settingsValue(dir.filePath(QStringLiteral("home")), QStringLiteral("PrintedToDate")), QString());
    }

    void printsSavedCoverAndCounts()
    {
        TESSALY_REQUIRE_CUPS();
        QTemporaryDir dir;
        const QString cover = dir.filePath(QStringLiteral("print.tessaly"));
        ProgramRun r = runProgram({"--home", dir.path(), "--cover", "CD Jewel Case Front x2", "--slot1", m_red, "--slot2",
                                   m_blue, "--save-cover", cover});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // The cover file alone gives the cover type and both pictures for printing.
        r = runProgram({"--home", dir.path(), "--cover-file", cover, "--copies", "2", "--print"});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // Two slots times two copies gives 4, counted in the home the second job used.
        QCOMPARE(settingsValue(dir.path(), QStringLiteral("PrintedToDate")), QStringLiteral("4"));
    }

    // A settings file that cannot be written: the job runs with the start-up defaults, says once
    // why the file cannot be saved, and a sent page is a success.
    void unwritableSettingsWarnOnce_data()
    {
        QTest::addColumn<bool>("print");
        QTest::newRow("export") << false;
        QTest::newRow("print") << true;
    }
    void unwritableSettingsWarnOnce()
    {
        QFETCH(bool, print);
        if (print)
            TESSALY_REQUIRE_CUPS();
        QTemporaryDir closed;
        // A folder named Settings.ini makes the settings file impossible to write at that path.
        QVERIFY(QDir(closed.path()).mkdir(QStringLiteral("Settings.ini")));
        const QString pdf = closed.filePath(QStringLiteral("out.pdf"));
        const QStringList output = print ? QStringList{"--print"} : QStringList{"--pdf", pdf};
        const ProgramRun r =
            runProgram(QStringList{"--home", closed.path(), "--cover", "CD Jewel Case Front x2", "--slot1", m_red, "--slot2", m_blue} + output);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // Exactly one warning, even though the job would save settings more than once.
        QCOMPARE(r.err.count(QStringLiteral("Warning: Settings cannot be saved: ")), 1);
        QVERIFY(r.err.contains(closed.filePath(QStringLiteral("Settings.ini"))));
        // No other error message about the settings appears.
        QVERIFY(!r.err.contains(QStringLiteral("Type mismatch")));
        if (!print)
            QVERIFY(QFileInfo(pdf).size() > 0);
    }
};

// The test runner starts no GUI application object of its own. The program under test runs as a
// separate process.
QTEST_GUILESS_MAIN(tst_HeadlessJob)
#include "tst_HeadlessJob.moc"
