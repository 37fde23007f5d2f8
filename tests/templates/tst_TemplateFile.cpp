/*
 * Tests the template format: reading and writing .tsy files with TemplateFile, planning them onto
 * a cover layout with TemplateLoad, and the template folder handled by TemplateFolder. Most tests
 * build or write a template, read it back and plan it over the fixed layout from dvdLayout(). They
 * then compare the outcome, the resulting layout and the preview rectangles in pixels. Corrupt
 * always leaves the layout unchanged, CorruptSlot2 lays out slot 1 and keeps slot 2, and OneCover
 * and TwoCovers lay out one or both slots. Width and height in the file are swapped when they go
 * into the layout. Further tests cover the step tables that turn centimetre texts into preview
 * sizes, listing and seeding the folder, checks on the shipped samples, and the rules for template
 * names.
 */
#include "base/ProgramFolder.h"
#include "base/ShippedData.h"
#include "templates/TemplateFile.h"
#include "templates/TemplateFolder.h"
#include "templates/TemplateLoad.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace tessaly;

// Registers the optional int and Orientation types so that they can serve as data columns in
// stepTables_data and orientation_data.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(tessaly::Orientation)

namespace {

// Opens for writing and truncates. A failed open records a test failure and returns from this
// helper only, not from the calling test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

// A fixed landscape layout with two slots, each given as x, y, w and h: slot 1 is 27.5 × 18.3 and
// slot 2 is 12.3 × 18.4. Many tests plan over this layout and compare the result with it.
CoverLayout dvdLayout()
{
    return {{"0.4", "1.0", "27.5", "18.3"}, {"4.1", "3.1", "12.3", "18.4"}, Orientation::Landscape,
            "Standard DVD Cover By Tessaly v2"};
}

// Only slot 1 and a name are set, and COVERS and PRINTORT stay empty. Planning therefore gives one
// cover, in the orientation of the layout planned over.
TemplateFile oneCover(const QString& w1, const QString& h1)
{
    TemplateFile f;
    f.X1 = QStringLiteral("1");
    f.Y1 = QStringLiteral("2");
    f.W1 = w1;
    f.H1 = h1;
    f.TEMPNAME = QStringLiteral("Test");
    return f;
}

} // namespace

class tst_TemplateFile : public QObject {
    Q_OBJECT

private slots:
    // Each table maps a centimetre text to a pixel size by steps. 1.99 lies below the first step
    // at 2.0 and so gives no size. 4.0 gives widths of 40 but a height of 50. "10" must come after
    // 9.5 as a number, not as text. The slot 2 width stops at 160, the height at 177 and the slot
    // 1 width at 255. "12,5" with a comma and negative values give no size at all.
    void stepTables_data()
    {
        QTest::addColumn<QString>("cm");
        QTest::addColumn<std::optional<int>>("width1");
        QTest::addColumn<std::optional<int>>("width2");
        QTest::addColumn<std::optional<int>>("height");
        const std::optional<int> none;
        QTest::newRow("below the first step") << "1.99" << none << none << none;
        QTest::newRow("first step") << "2.0" << std::optional(20) << std::optional(20) << std::optional(20);
        QTest::newRow("4.0 gives a height of 50") << "4.0" << std::optional(40) << std::optional(40)
                                                  << std::optional(50);
        QTest::newRow("last step reached wins") << "9.5" << std::optional(80) << std::optional(80)
                                                << std::optional(80);
        QTest::newRow("numeric, not text order") << "10" << std::optional(100) << std::optional(100)
                                                 << std::optional(100);
        QTest::newRow("height 170 at 18") << "18.0" << std::optional(180) << std::optional(160)
                                          << std::optional(170);
        QTest::newRow("height 177 at 20") << "20.0" << std::optional(200) << std::optional(160)
                                          << std::optional(177);
        QTest::newRow("top of every table") << "27.3" << std::optional(255) << std::optional(160)
                                            << std::optional(177);
        QTest::newRow("not a number") << "12,5" << none << none << none;
        QTest::newRow("negative") << "-4" << none << none << none;
    }
    void stepTables()
    {
        QFETCH(QString, cm);
        QFETCH(std::optional<int>, width1);
        QFETCH(std::optional<int>, width2);
        QFETCH(std::optional<int>, height);
        // Each table is looked up on its own for the same text; the height table is shared by both
        // slots.
        QCOMPARE(TemplateLoad::image1WidthFor(cm), width1);
        QCOMPARE(TemplateLoad::image2WidthFor(cm), width2);
        QCOMPARE(TemplateLoad::heightFor(cm), height);
    }

    // The frame starts out as slot 1 of the DVD preview at 24, 144, 241 × 177. W1 sets the picture
    // width through the slot 1 width table (12.0 gives 120), and H1 sets the height (24.5 gives
    // the top value, 177). A W1 of 20.0 or more, such as 27.3, moves the picture to x 22 and the
    // divider from 264 to 313. When W1 and H1 are the same text the picture becomes a 177 square.
    // "12.0" and "12" do not count as the same text, so that row gives 120 × 120. Texts that are
    // not numbers keep the frame as it is.
    void slotOneLayout_data()
    {
        QTest::addColumn<QString>("w1");
        QTest::addColumn<QString>("h1");
        QTest::addColumn<QRect>("image1");
        QTest::addColumn<int>("dividerX");
        // From the DVD arrangement's slot 1 at 24, 144, 241 × 177.
        QTest::newRow("W1 12.0, H1 24.5") << "12.0" << "24.5" << QRect(24, 144, 120, 177) << 264;
        QTest::newRow("wide W1 moves divider and picture") << "27.3" << "18.3" << QRect(22, 144, 255, 170) << 313;
        QTest::newRow("W1 exactly 20.0") << "20.0" << "5" << QRect(22, 144, 200, 50) << 313;
        QTest::newRow("same text is a square") << "12.0" << "12.0" << QRect(24, 144, 177, 177) << 264;
        QTest::newRow("same value, other text") << "12.0" << "12" << QRect(24, 144, 120, 120) << 264;
        QTest::newRow("wide square") << "21.0" << "21.0" << QRect(22, 144, 177, 177) << 313;
        QTest::newRow("values that are no numbers keep the sizes") << "abc" << "x" << QRect(24, 144, 241, 177)
                                                                  << 264;
    }
    // A one-cover template must plan to OneCover, even when the texts are not numbers.
    void slotOneLayout()
    {
        QFETCH(QString, w1);
        QFETCH(QString, h1);
        QFETCH(QRect, image1);
        QFETCH(int, dividerX);
        // The caption is the template name, and slot 2 keeps the layout that was planned over.
        const TemplateLoad load = TemplateLoad::plan(oneCover(w1, h1), dvdLayout());
        QCOMPARE(load.outcome, TemplateLoad::Outcome::OneCover);
        QCOMPARE(load.image1(QRect(24, 144, 241, 177)), image1);
        QCOMPARE(load.dividerX, dividerX);
        // W goes into the height and H into the width; the texts are taken as they are.
        QCOMPARE(load.layout.slot1.x.text(), QStringLiteral("1"));
        QCOMPARE(load.layout.slot1.y.text(), QStringLiteral("2"));
        QCOMPARE(load.layout.slot1.h.text(), w1);
        QCOMPARE(load.layout.slot1.w.text(), h1);
        // Slot 2 of a one-cover template shrinks to a dot and keeps its layout.
        QCOMPARE(load.image2(QRect(400, 144, 121, 177)), QRect(400, 144, 2, 2));
        QCOMPARE(load.layout.slot2, dvdLayout().slot2);
        QCOMPARE(load.caption1, QStringLiteral("Test"));
        // The page's corner names the template.
        QCOMPARE(load.layout.TName, QStringLiteral("Test By Tessaly v2"));
    }

    // The slot 2 picture starts from the frame at 400, 144, 121 × 177. W2 sets the width through
    // the slot 2 width table (6.5 gives 60, 9 gives 80, and 30 stops at 160). H2 sets the height
    // through the shared height table. An H2 of 14.0 moves the picture to x 328, as does the
    // square 11.8 × 11.8, which becomes 177 × 177.
    void slotTwoLayout_data()
    {
        QTest::addColumn<QString>("w2");
        QTest::addColumn<QString>("h2");
        QTest::addColumn<QRect>("image2");
        QTest::newRow("narrow and short") << "6.5" << "5" << QRect(400, 144, 60, 50);
        QTest::newRow("H2 14 moves it to 328") << "9" << "14.0" << QRect(328, 144, 80, 140);
        QTest::newRow("width table stops at 160") << "30" << "2" << QRect(400, 144, 160, 20);
        QTest::newRow("square at 328") << "11.8" << "11.8" << QRect(328, 144, 177, 177);
    }
    void slotTwoLayout()
    {
        QFETCH(QString, w2);
        QFETCH(QString, h2);
        QFETCH(QRect, image2);
        // Slot 1 is fixed at 27.3 × 18.3, so that only slot 2 changes between rows. COVERS set to
        // "2" makes the template two covers.
        TemplateFile f = oneCover(QStringLiteral("27.3"), QStringLiteral("18.3"));
        f.COVERS = QStringLiteral("2");
        f.X2 = QStringLiteral("3");
        f.Y2 = QStringLiteral("4");
        f.W2 = w2;
        f.H2 = h2;
        const TemplateLoad load = TemplateLoad::plan(f, dvdLayout());
        QCOMPARE(load.outcome, TemplateLoad::Outcome::TwoCovers);
        QCOMPARE(load.image2(QRect(400, 144, 121, 177)), image2);
        QCOMPARE(load.layout.slot2.x.text(), QStringLiteral("3"));
        QCOMPARE(load.layout.slot2.y.text(), QStringLiteral("4"));
        QCOMPARE(load.layout.slot2.h.text(), w2);
        QCOMPARE(load.layout.slot2.w.text(), h2);
    }

    // The outcome is kept as an int, so no meta-type is needed for this column. Keys placed under
    // [DETAILS] do not count for slot 1. COVERS set to "two", or to anything but "2", means one
    // cover, not a corrupt file. Section and key names are matched regardless of letter case, and
    // CRLF line ends are accepted. In the last row X2 comes after [Details], and H2 is missing, so
    // slot 2 is incomplete.
    void corruptTemplates_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("outcome");
        const QByteArray slot1 = "[POS]\nX1=1\nY1=2\nW1=12\nH1=12\n";
        QTest::newRow("empty file") << QByteArray() << int(TemplateLoad::Outcome::Corrupt);
        QTest::newRow("W1 missing") << QByteArray("[POS]\nX1=1\nY1=2\nH1=12\n") << int(TemplateLoad::Outcome::Corrupt);
        QTest::newRow("H1 empty") << QByteArray("[POS]\nX1=1\nY1=2\nW1=12\nH1=  \n")
                                  << int(TemplateLoad::Outcome::Corrupt);
        QTest::newRow("line without =") << QByteArray("[POS]\nX1=1\nY1=2\nW1 12\nH1=12\n")
                                        << int(TemplateLoad::Outcome::Corrupt);
        // The explicit length of 30 keeps the embedded zero bytes, which a plain C string would
        // cut off.
        QTest::newRow("not text") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR[POS]\0X1=1", 30)
                                  << int(TemplateLoad::Outcome::Corrupt);
        QTest::newRow("keys in the wrong section") << QByteArray("[DETAILS]\nX1=1\nY1=2\nW1=12\nH1=12\n")
                                                   << int(TemplateLoad::Outcome::Corrupt);
        QTest::newRow("two covers, H2 missing") << slot1 + "X2=1\nY2=2\nW2=3\n[DETAILS]\nCOVERS=2\n"
                                                << int(TemplateLoad::Outcome::CorruptSlot2);
        QTest::newRow("COVERS other than 2 is one cover") << slot1 + "[DETAILS]\nCOVERS=two\n"
                                                          << int(TemplateLoad::Outcome::OneCover);
        QTest::newRow("letter case of names ignored, CRLF")
            << QByteArray("[pos]\r\nx1=1\r\ny1=2\r\nw1=12\r\nh1=12\r\n[Details]\r\ncovers=2\r\nX2=9\r\n")
            << int(TemplateLoad::Outcome::CorruptSlot2);
    }
    // corruptMessage() must be true for Corrupt and CorruptSlot2 and false for OneCover. In every
    // row that is not Corrupt, H1=12 becomes the slot 1 width "12".
    void corruptTemplates()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, outcome);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.tsy"));
        writeFile(path, content);
        const TemplateLoad load = TemplateLoad::plan(TemplateFile::read(path), dvdLayout());
        QCOMPARE(int(load.outcome), outcome);
        QCOMPARE(load.corruptMessage(), outcome != int(TemplateLoad::Outcome::OneCover));
        if (load.outcome == TemplateLoad::Outcome::Corrupt) {
            QCOMPARE(load.layout, dvdLayout());
            QCOMPARE(load.image1(QRect(24, 144, 241, 177)), QRect(24, 144, 241, 177));
        } else {
            // Slot 1 is laid out; slot 2 keeps the layout it had.
            QCOMPARE(load.layout.slot1.w.text(), QStringLiteral("12"));
            QCOMPARE(load.layout.slot2, dvdLayout().slot2);
        }
    }

    // A file that does not exist reads as a default TemplateFile, not as an error.
    void missingFileReadsEmpty()
    {
        QCOMPARE(TemplateFile::read(QStringLiteral("/nonexistent/none.tsy")), TemplateFile());
    }

    // Values longer than 254 characters are cut to 254 when the file is read. A W1 made of 254
    // nines must make the plan Corrupt and leave the layout unchanged.
    void longValueIsCutAndOffTheSheet()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.tsy"));
        writeFile(path, "[POS]\nX1=" + QByteArray(300, '1') + "\nY1=2\nW1=" + QByteArray(300, '9') + "\nH1=4\n");
        const TemplateFile file = TemplateFile::read(path);
        QCOMPARE(file.X1.text().size(), 254);
        // A number of 254 digits is far past any sheet.
        const TemplateLoad load = TemplateLoad::plan(file, dvdLayout());
        QCOMPARE(load.outcome, TemplateLoad::Outcome::Corrupt);
        QCOMPARE(load.layout, dvdLayout());
    }

    // A template saved with any name and any numbers loads back as saved: the name exactly, quotes and
    // all, and numbers a sheet cannot hold as a corrupt template that changes nothing.
    void savedValuesLoadBack_data()
    {
        using O = TemplateLoad::Outcome;
        // The bounds show where the limits lie. W1 must be above 0, so 0 and 1e-300 are rejected.
        // H1 of 100 is accepted but 100.5 is not. X1 of 0 is accepted but -0.1 is not. A W1 of
        // "abc" is kept as text. A bad value in slot 2 gives CorruptSlot2 only.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("slot1"); // X1, Y1, W1, H1
        QTest::addColumn<QStringList>("slot2"); // empty for a one-cover template
        QTest::addColumn<int>("outcome");
        const QStringList fine{"1", "2", "12", "12.5"};
        // Copies fine and replaces the value at index 0 to 3, which stands for X1, Y1, W1 or H1.
        const auto with = [&fine](int index, const char* value) {
            QStringList values = fine;
            values[index] = QString::fromLatin1(value);
            return values;
        };
        QTest::newRow("plain name") << "Box" << fine << QStringList() << int(O::OneCover);
        QTest::newRow("name in single quotes") << "'Box'" << fine << QStringList() << int(O::OneCover);
        QTest::newRow("name of two single quotes") << "''" << fine << QStringList() << int(O::OneCover);
        QTest::newRow("name in double quotes") << "\"Box\"" << fine << QStringList() << int(O::OneCover);
        QTest::newRow("name with a quote at one end") << "Box'" << fine << QStringList() << int(O::OneCover);
        QTest::newRow("name with spaces around it") << "  Box " << fine << QStringList() << int(O::OneCover);
        QTest::newRow("W1 of 1e9") << "T" << with(2, "1e9") << QStringList() << int(O::Corrupt);
        QTest::newRow("W1 of 1e300") << "T" << with(2, "1e300") << QStringList() << int(O::Corrupt);
        QTest::newRow("W1 of 0") << "T" << with(2, "0") << QStringList() << int(O::Corrupt);
        QTest::newRow("W1 of 1e-300") << "T" << with(2, "1e-300") << QStringList() << int(O::Corrupt);
        QTest::newRow("W1 of -20") << "T" << with(2, "-20") << QStringList() << int(O::Corrupt);
        QTest::newRow("H1 of 100.5") << "T" << with(3, "100.5") << QStringList() << int(O::Corrupt);
        QTest::newRow("H1 of 100") << "T" << with(3, "100") << QStringList() << int(O::OneCover);
        QTest::newRow("X1 of -0.1") << "T" << with(0, "-0.1") << QStringList() << int(O::Corrupt);
        QTest::newRow("X1 of 0") << "T" << with(0, "0") << QStringList() << int(O::OneCover);
        QTest::newRow("Y1 of 1e9") << "T" << with(1, "1e9") << QStringList() << int(O::Corrupt);
        QTest::newRow("W1 no number: taken, fails at printing") << "T" << with(2, "abc") << QStringList()
                                                                 << int(O::OneCover);
        QTest::newRow("two covers") << "T" << fine << QStringList{"14", "2", "12", "12"} << int(O::TwoCovers);
        QTest::newRow("W2 of 1e9") << "T" << fine << QStringList{"14", "2", "1e9", "12"} << int(O::CorruptSlot2);
        QTest::newRow("X2 of -3") << "T" << fine << QStringList{"-3", "2", "12", "12"} << int(O::CorruptSlot2);
    }
    // Writes the template, and reading it back must give back equal texts. Planning it must then
    // give the expected outcome. In the layout the slot 1 width must equal H1, because of the
    // swap.
    void savedValuesLoadBack()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, slot1);
        QFETCH(QStringList, slot2);
        QFETCH(int, outcome);
        TemplateFile saved;
        saved.X1 = slot1[0], saved.Y1 = slot1[1], saved.W1 = slot1[2], saved.H1 = slot1[3];
        // Slot 2 and COVERS=2 are set only for two-cover rows; the comma operators simply assign
        // one field after another.
        if (!slot2.isEmpty()) {
            saved.X2 = slot2[0], saved.Y2 = slot2[1], saved.W2 = slot2[2], saved.H2 = slot2[3];
            saved.COVERS = QStringLiteral("2");
        }
        saved.TEMPNAME = name;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saved.tsy"));
        QString error;
        QVERIFY2(saved.write(path, &error), qPrintable(error));
        QCOMPARE(TemplateFile::read(path), saved);

        const TemplateLoad load = TemplateLoad::plan(TemplateFile::read(path), dvdLayout());
        QCOMPARE(int(load.outcome), outcome);
        if (load.outcome == TemplateLoad::Outcome::Corrupt) {
            QCOMPARE(load.layout, dvdLayout());
            return;
        }
        QCOMPARE(load.caption1, name);
        QCOMPARE(load.layout.slot1.x.text(), slot1[0]);
        QCOMPARE(load.layout.slot1.w.text(), slot1[3]);
        if (load.outcome == TemplateLoad::Outcome::CorruptSlot2)
            QCOMPARE(load.layout.slot2, dvdLayout().slot2);
    }

    // PRINTORT "1" means portrait and "2" means landscape. Anything else keeps the orientation of
    // the layout planned over, which is landscape here. That includes an empty text, a word, and
    // "1.0", which is not taken as 1.
    void orientation_data()
    {
        QTest::addColumn<QString>("printort");
        QTest::addColumn<Orientation>("orientation");
        QTest::newRow("landscape") << "2" << Orientation::Landscape;
        QTest::newRow("portrait") << "1" << Orientation::Portrait;
        QTest::newRow("missing keeps the cover type's") << "" << Orientation::Landscape;
        QTest::newRow("other text keeps it") << "Landscape" << Orientation::Landscape;
        QTest::newRow("a number, but no code") << "1.0" << Orientation::Landscape;
    }
    void orientation()
    {
        QFETCH(QString, printort);
        QFETCH(Orientation, orientation);
        TemplateFile f = oneCover(QStringLiteral("12"), QStringLiteral("12"));
        f.PRINTORT = printort;
        QCOMPARE(TemplateLoad::plan(f, dvdLayout()).layout.orientation, orientation);
    }

    void savedTemplateLoadsBack_data()
    {
        QTest::addColumn<CoverLayout>("layout");
        QTest::addColumn<bool>("twoCovers");
        QTest::newRow("two covers, landscape") << dvdLayout() << true;
        QTest::newRow("one cover, landscape")
            << CoverLayout{{"1.5", "4.2", "17.9", "12.0"}, {"4.1", "4.1", "8.1", "11.9"}, Orientation::Landscape, "T"}
            << false;
        QTest::newRow("two covers, portrait, typed sizes")
            << CoverLayout{{"4.6", "2.1", "12.55", "12"}, {"3.1", "15.5", "15.1", "11.8"}, Orientation::Portrait, "T"}
            << true;
        QTest::newRow("one cover, portrait")
            << CoverLayout{{"1.2", "0.4", "12", "12"}, {"0.4", "1.0", "14.9", "2.0"}, Orientation::Portrait, "T"}
            << false;
    }
    // Saves the layout as a template named "My Case" with one or two covers.
    void savedTemplateLoadsBack()
    {
        QFETCH(CoverLayout, layout);
        QFETCH(bool, twoCovers);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saved.tsy"));
        QString error;
        QVERIFY2(TemplateFile::fromLayout(layout, QStringLiteral("My Case"), twoCovers).write(path, &error),
                 qPrintable(error));
        // Loaded over a different cover type, the saved geometry comes back.
        const Orientation turned =
            layout.orientation == Orientation::Portrait ? Orientation::Landscape : Orientation::Portrait;
        // The layout loaded over has other values and the turned orientation, so every value that
        // comes back can only come from the file. A one-cover template takes slot 2 from this
        // layout.
        const CoverLayout other{{"9", "9", "9", "9"}, {"8", "8", "8", "8"}, turned, "Other"};
        const TemplateLoad load = TemplateLoad::plan(TemplateFile::read(path), other);
        QCOMPARE(load.outcome, twoCovers ? TemplateLoad::Outcome::TwoCovers : TemplateLoad::Outcome::OneCover);
        QCOMPARE(load.caption1, QStringLiteral("My Case"));
        CoverLayout expected = layout;
        expected.TName = QStringLiteral("My Case By Tessaly v2");
        if (!twoCovers) {
            expected.slot2 = other.slot2;
        }
        QCOMPARE(load.layout, expected);
        // Over the layout it came from, nothing changes but the title, which names the template.
        CoverLayout named = layout;
        named.TName = expected.TName;
        QCOMPARE(TemplateLoad::plan(TemplateFile::read(path), layout).layout, named);
        // Only saved.tsy may be left in the folder, so a successful write leaves no temporary or
        // hidden file behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"saved.tsy"});
    }

    // A template loaded and saved again writes each value as its file had it, not the number it
    // reads as; a value that is no number goes back as it came.
    void savedAgainKeepsTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("trailing zero") << "0.40";
        QTest::newRow("point and zero") << "12.0";
        QTest::newRow("exponent") << "1.25e1";
        QTest::newRow("no leading digit") << ".5";
        QTest::newRow("no number") << "abc";
    }
    // Values are used as X1, W1 and H1 and saved again. Each line must then hold the text exactly
    // as given, with a trailing \r accepted for CRLF line ends.
    void savedAgainKeepsTheText()
    {
        QFETCH(QString, text);
        TemplateFile file = oneCover(text, text);
        file.X1 = text;
        const TemplateLoad load = TemplateLoad::plan(file, dvdLayout());
        QCOMPARE(load.outcome, TemplateLoad::Outcome::OneCover);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("again.tsy"));
        QString error;
        QVERIFY2(TemplateFile::fromLayout(load.layout, QStringLiteral("Again"), false).write(path, &error),
                 qPrintable(error));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = saved.readAll().split('\n');
        for (const char* key : {"X1=", "W1=", "H1="})
            QVERIFY2(lines.contains(key + text.toLatin1()) || lines.contains(key + text.toLatin1() + '\r'), key);
    }

    // The old file holds two covers. Saving a one-cover layout over it must leave no X2 and must
    // set COVERS to 1. W1 must be the slot 1 height, because of the swap, and the file must be
    // readable by others.
    void writeReplacesWholeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("case.tsy"));
        writeFile(path, "[POS]\nX1=1\nY1=1\nW1=1\nH1=1\nX2=5\nY2=5\nW2=5\nH2=5\n[DETAILS]\nCOVERS=2\n");
        QString error;
        QVERIFY(TemplateFile::fromLayout(dvdLayout(), QStringLiteral("Single"), false).write(path, &error));
        const TemplateFile read = TemplateFile::read(path);
        QCOMPARE(read.COVERS, QStringLiteral("1"));
        QVERIFY(read.X2.isEmpty());
        QCOMPARE(read.W1, dvdLayout().slot1.h);
        QCOMPARE(QFile(path).permissions() & QFileDevice::ReadOther, QFileDevice::ReadOther);
    }

    // A failed write reports why and leaves nothing behind: no temporary file that could turn
    // into a menu entry, no half-written template.
    void writeFailure()
    {
        // There are two ways a write can fail here: a folder stands where the file should go, or
        // the parent folder does not exist.
        QTemporaryDir dir;
        const QString folderInTheWay = dir.filePath(QStringLiteral("busy.tsy"));
        QVERIFY(QDir().mkpath(folderInTheWay + QStringLiteral("/inside")));
        for (const QString& path : {folderInTheWay, dir.filePath(QStringLiteral("missing/case.tsy"))}) {
            QString error;
            QVERIFY2(!TemplateFile::fromLayout(dvdLayout(), QStringLiteral("X"), true).write(path, &error),
                     qPrintable(path));
            QVERIFY(!error.isEmpty());
        }
        // After both failures the test folder holds only the folder that was in the way.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"busy.tsy"});
    }

    // Only these entries are listed: A case.tsy, a case.TSY, b case.tsy and c.tsyx, in that order.
    // A folder named folder.tsy, a hidden .hidden.tsy, a file named just "tsy", notes.txt and x.ts
    // are all left out. A program folder that does not exist lists nothing.
    void listsMatchingFilesSorted()
    {
        QTemporaryDir dir;
        const ProgramFolder home(dir.path());
        const TemplateFolder folder(home);
        QVERIFY(QDir().mkpath(folder.path() + QStringLiteral("/folder.tsy")));
        for (const char* name : {"b case.tsy", "A case.tsy", "c.tsyx", "a case.TSY", "notes.txt", "tsy", "x.ts",
                                 ".hidden.tsy"})
            writeFile(folder.file(QString::fromLatin1(name)), "[POS]\n");
        QCOMPARE(folder.list(), (QStringList{"A case.tsy", "a case.TSY", "b case.tsy", "c.tsyx"}));
        QVERIFY(TemplateFolder(ProgramFolder(dir.filePath(QStringLiteral("none")))).list().isEmpty());
    }

    // prepare() on a new folder must copy at least three sample templates into it.
    void newFolderGetsSamples()
    {
        QTemporaryDir dir;
        const TemplateFolder folder{ProgramFolder(dir.path())};
        QVERIFY(folder.prepare());
        const QStringList samples = folder.list();
        QVERIFY2(samples.size() >= 3, qPrintable(samples.join(", ")));
        // An existing folder is the user's: what was deleted from it stays deleted.
        QVERIFY(QFile::remove(folder.file(samples.first())));
        // Preparing again must not put the deleted sample back.
        QVERIFY(folder.prepare());
        QCOMPARE(folder.list(), samples.mid(1));
    }

    // The program folder path names an existing file, so the template folder cannot be made.
    // prepare() must fail and list nothing.
    void folderThatCannotBeCreated()
    {
        QTemporaryDir dir;
        const QString notAFolder = dir.filePath(QStringLiteral("file"));
        writeFile(notAFolder, "x");
        const TemplateFolder folder{ProgramFolder(notAFolder)};
        QVERIFY(!folder.prepare());
        QVERIFY(folder.list().isEmpty());
    }

    // Every sample ships complete and its covers fit on the A4 sheet in its own orientation.
    void samplesFitTheSheet_data()
    {
        // Adds one row per shipped sample matching the template pattern.
        QTest::addColumn<QString>("name");
        for (const QString& name : QDir(ShippedData::path(TemplateFolder::Name)).entryList({TemplateFolder::Pattern}))
            QTest::newRow(qPrintable(name)) << name;
    }
    // Each sample is planned over a default layout and must not be corrupt. It needs a name and an
    // orientation. Every slot must lie at least 0.4 cm inside the A4 sheet, 21 × 29.7 cm, turned
    // to the sample's orientation. In a two-cover sample the two slots must not overlap.
    void samplesFitTheSheet()
    {
        QFETCH(QString, name);
        const TemplateFile file = TemplateFile::read(ShippedData::path(TemplateFolder::Name) + '/' + name);
        const TemplateLoad load = TemplateLoad::plan(file, CoverLayout{});
        QVERIFY(!load.corruptMessage());
        QVERIFY(!load.caption1.isEmpty());
        const CoverLayout& l = load.layout;
        QVERIFY(file.orientation());
        const QSizeF sheet = l.orientation == Orientation::Portrait ? QSizeF(21.0, 29.7) : QSizeF(29.7, 21.0);
        const auto fits = [&sheet](const QRectF& r) {
            return r.left() >= 0.4 && r.top() >= 0.4 && r.right() <= sheet.width() - 0.4 &&
                   r.bottom() <= sheet.height() - 0.4;
        };
        const QRectF one = l.slot1.geometry().toCm();
        QVERIFY(fits(one));
        if (file.twoCovers()) {
            const QRectF two = l.slot2.geometry().toCm();
            QVERIFY(fits(two));
            QVERIFY(!one.intersects(two));
        }
    }

    // Names are rejected when they are empty or blank, or when they contain a slash, backslash,
    // colon, question mark, quote or tab. A leading dot, "..", characters outside the code page
    // and a length of 201 characters are rejected too. Accents and brackets are allowed.
    void templateNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "My Case 2" << true;
        QTest::newRow("accents and brackets") << "Pochette (été) {12}" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << "   " << false;
        QTest::newRow("slash") << "CD/DVD" << false;
        QTest::newRow("backslash") << "Front\\Back" << false;
        QTest::newRow("colon") << "Case: A" << false;
        QTest::newRow("question mark") << "Why?" << false;
        QTest::newRow("quote") << "\"Best\"" << false;
        QTest::newRow("tab") << "a\tb" << false;
        QTest::newRow("dot file") << ".tsy" << false;
        QTest::newRow("parent folder") << ".." << false;
        QTest::newRow("outside the code page") << "カバー" << false;
        QTest::newRow("too long") << QString(201, 'a') << false;
    }
    void templateNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        // An empty problem text means the name is accepted.
        QCOMPARE(TemplateFolder::nameProblem(name).isEmpty(), accepted);
    }
};

// Creates only a core application, so these tests run without a display.
QTEST_GUILESS_MAIN(tst_TemplateFile)
#include "tst_TemplateFile.moc"
