/*
 * Tests the optional [FACES] section of a template, which splits a cover slot into faces such as
 * front, back, spine and disc. Each test writes bytes into its own temporary folder through
 * file(), reads them with TemplateFile::read, and hands the result, together with the QuickDvd
 * catalogue layout, to TemplateLoad::plan. It then checks the outcome and the faces of the planned
 * layout. Face entries that break a rule are listed in badFaces_data: a fault in slot 1 must leave
 * the whole layout as it was, and a fault in slot 2 must leave only slot 2 as it was. The
 * round-trip tests go on through fromLayout, write and read again to show that faces survive a
 * save.
 */
#include "catalogue/CoverCatalogue.h"
#include "templates/TemplateFile.h"
#include "templates/TemplateLoad.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

// Registers the outcome enum with the meta-type system, so that it can be a column of
// badFaces_data and be taken out again with QFETCH.
Q_DECLARE_METATYPE(tessaly::TemplateLoad::Outcome)

namespace {

using K = FaceKind;

// Opens for writing, which truncates an existing file. A failed open records a test failure and
// returns from this helper only, so the calling test goes on and fails later, at the read.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

// Gives empty bytes when the file cannot be opened, so the contains() checks of a caller simply
// see a file without content.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A jewel case layout as a template: slot 1 a 12 cm square, slot 2 a tray card 15 × 11.8 cm
// (stored swapped: W2 is the printed height).
const QByteArray Plain = "[POS]\r\nX1=1\r\nY1=2\r\nW1=12\r\nH1=12\r\nX2=1\r\nY2=15\r\nW2=11.8\r\nH2=15\r\n"
                         "[DETAILS]\r\nTEMPNAME=Tray\r\nPRINTORT=1\r\nCOVERS=2\r\n";

const QByteArray TrayFaces = "[FACES]\r\nKind2_1=Spine\r\nX2_1=0\r\nY2_1=0\r\nW2_1=0.65\r\nH2_1=11.8\r\n"
                             "Kind2_2=Back\r\nX2_2=0.65\r\nY2_2=0\r\nW2_2=13.7\r\nH2_2=11.8\r\n"
                             "Kind2_3=Spine\r\nX2_3=14.35\r\nY2_3=0\r\nW2_3=0.65\r\nH2_3=11.8\r\n";

// Writes the QuickDvd catalogue geometry into a default layout. Its faces are known, which gives
// the tests a starting layout to compare against.
CoverLayout dvdLayout()
{
    CoverLayout layout;
    CoverCatalogue::find(CoverCatalogue::QuickDvd)->writeGeometry(layout);
    return layout;
}

} // namespace

class tst_TemplateFaces : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // Always writes to the same name, t.tsy, and overwrites it. A caller must therefore read each
    // file before it writes the next one.
    QString file(const QByteArray& bytes)
    {
        const QString path = m_dir->filePath(QStringLiteral("t.tsy"));
        writeFile(path, bytes);
        return path;
    }

private slots:
    // Runs before every test, so each test gets an empty folder of its own; cleanup deletes that
    // folder after the test.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { m_dir.reset(); }

    // With no [FACES] section the stored face lists stay empty, and faces(n) gives one face per
    // slot: a front for slot 1 and a back for slot 2. The back is 15 cm wide because H2=15 becomes
    // the slot's width.
    void withoutFacesOneFacePerSlot()
    {
        const TemplateFile f = TemplateFile::read(file(Plain));
        QVERIFY(f.faces1.isEmpty());
        QVERIFY(f.faces2.isEmpty());
        // Over a DVD layout, whose faces are known, the template's slots have none of their own.
        const TemplateLoad load = TemplateLoad::plan(f, dvdLayout());
        QCOMPARE(load.outcome, TemplateLoad::Outcome::TwoCovers);
        QVERIFY(load.layout.faces1.empty() && load.layout.faces2.empty());
        QCOMPARE(load.layout.faces(1).size(), std::size_t(1));
        QCOMPARE(load.layout.faces(1)[0].kind, K::Front);
        QCOMPARE(load.layout.faces(2)[0].kind, K::Back);
        QCOMPARE(load.layout.faces(2)[0].box.w, Length::cm(15));
    }

    // Face values are kept as the text of the file, for example "13.7". After planning, the three
    // faces must tile the 15 × 11.8 cm slot to within 1e-9.
    void facesRead()
    {
        const TemplateFile f = TemplateFile::read(file(Plain + TrayFaces));
        QCOMPARE(f.faces2.size(), 3);
        QCOMPARE(f.faces2[1].kind, QStringLiteral("Back"));
        QCOMPARE(f.faces2[1].w.text(), QStringLiteral("13.7"));
        const TemplateLoad load = TemplateLoad::plan(f, dvdLayout());
        QCOMPARE(load.outcome, TemplateLoad::Outcome::TwoCovers);
        const SlotFaces faces = load.layout.faces(2);
        QCOMPARE(faces.size(), std::size_t(3));
        QCOMPARE(faces[0].kind, K::Spine);
        QCOMPARE(faces[1].kind, K::Back);
        QCOMPARE(faces[2].box.x, Length::cm(14.35));
        QVERIFY(CoverFaces::tiles(faces, Length::cm(15), Length::cm(11.8), 1e-9));
    }

    // plain is read before file() overwrites t.tsy with the extended bytes. The extras are an
    // unknown [OTHER] section with its own X1=99, a second [POS] section with an unknown key Z9,
    // and an unknown Colour1_1 key after the faces. None of them may change the values that Plain
    // gives.
    void unknownSectionsAndKeysAreIgnored()
    {
        const TemplateFile plain = TemplateFile::read(file(Plain));
        const TemplateFile extra =
            TemplateFile::read(file(Plain + "[OTHER]\r\nX1=99\r\n[POS]\r\nZ9=1\r\n" + TrayFaces + "Colour1_1=red\r\n"));
        QCOMPARE(extra.X1.text(), plain.X1.text());
        QCOMPARE(extra.W2.text(), plain.W2.text());
        QCOMPARE(extra.TEMPNAME, plain.TEMPNAME);
        QCOMPARE(TemplateLoad::plan(extra, dvdLayout()).layout.slot1, TemplateLoad::plan(plain, dvdLayout()).layout.slot1);
    }

    // Slot 1 of Plain is 12 × 12, so its faces must cover exactly that square. A width of 13 goes
    // past the edge, 11 leaves a 1 cm gap, and a hub hole of 12 is as wide as the disc itself. The
    // slot 2 rows include good1, so that only slot 2 is at fault. In the overlap row the back
    // spans 0–8 and the front spans 7–15, which overlap by 1 cm. The good disc row shows that the
    // kind name is accepted in lower case.
    void badFaces_data()
    {
        QTest::addColumn<QByteArray>("faces");
        QTest::addColumn<TemplateLoad::Outcome>("outcome");
        const QByteArray good1 = "Kind1_1=Front\r\nX1_1=0\r\nY1_1=0\r\nW1_1=12\r\nH1_1=12\r\n";
        QTest::newRow("slot 1 no number") << QByteArray("[FACES]\r\nKind1_1=Front\r\nX1_1=0\r\nY1_1=0\r\nW1_1=twelve\r\nH1_1=12\r\n")
                                          << TemplateLoad::Outcome::Corrupt;
        QTest::newRow("slot 1 missing") << QByteArray("[FACES]\r\nKind1_1=Front\r\nX1_1=0\r\nY1_1=0\r\nH1_1=12\r\n")
                                        << TemplateLoad::Outcome::Corrupt;
        QTest::newRow("slot 1 negative") << QByteArray("[FACES]\r\nKind1_1=Front\r\nX1_1=-1\r\nY1_1=0\r\nW1_1=12\r\nH1_1=12\r\n")
                                         << TemplateLoad::Outcome::Corrupt;
        QTest::newRow("slot 1 outside") << QByteArray("[FACES]\r\nKind1_1=Front\r\nX1_1=0\r\nY1_1=0\r\nW1_1=13\r\nH1_1=12\r\n")
                                        << TemplateLoad::Outcome::Corrupt;
        QTest::newRow("slot 1 gap") << QByteArray("[FACES]\r\nKind1_1=Front\r\nX1_1=0\r\nY1_1=0\r\nW1_1=11\r\nH1_1=12\r\n")
                                    << TemplateLoad::Outcome::Corrupt;
        QTest::newRow("slot 1 unknown kind") << QByteArray("[FACES]\r\nKind1_1=Lid\r\nX1_1=0\r\nY1_1=0\r\nW1_1=12\r\nH1_1=12\r\n")
                                             << TemplateLoad::Outcome::Corrupt;
        QTest::newRow("slot 1 hub past the disc")
            << QByteArray("[FACES]\r\nKind1_1=Disc\r\nX1_1=0\r\nY1_1=0\r\nW1_1=12\r\nH1_1=12\r\nHole1_1=12\r\n")
            << TemplateLoad::Outcome::Corrupt;
        QTest::newRow("slot 1 hub no number")
            << QByteArray("[FACES]\r\nKind1_1=Disc\r\nX1_1=0\r\nY1_1=0\r\nW1_1=12\r\nH1_1=12\r\nHole1_1=x\r\n")
            << TemplateLoad::Outcome::Corrupt;
        QTest::newRow("slot 2 overlap") << QByteArray("[FACES]\r\n" + good1 +
                                                      "Kind2_1=Back\r\nX2_1=0\r\nY2_1=0\r\nW2_1=8\r\nH2_1=11.8\r\n"
                                                      "Kind2_2=Front\r\nX2_2=7\r\nY2_2=0\r\nW2_2=8\r\nH2_2=11.8\r\n")
                                        << TemplateLoad::Outcome::CorruptSlot2;
        QTest::newRow("slot 2 outside") << QByteArray("[FACES]\r\n" + good1 +
                                                      "Kind2_1=Back\r\nX2_1=0\r\nY2_1=0\r\nW2_1=150\r\nH2_1=11.8\r\n")
                                        << TemplateLoad::Outcome::CorruptSlot2;
        QTest::newRow("good disc") << QByteArray("[FACES]\r\nKind1_1=disc\r\nX1_1=0\r\nY1_1=0\r\nW1_1=12\r\nH1_1=12\r\nHole1_1=1.5\r\n")
                                   << TemplateLoad::Outcome::TwoCovers;
    }

    // A Corrupt outcome must keep the layout equal to before, both by == and by sameFaces.
    // CorruptSlot2 must keep the geometry and faces of slot 2, while slot 1 takes the single face
    // from good1.
    void badFaces()
    {
        QFETCH(QByteArray, faces);
        QFETCH(TemplateLoad::Outcome, outcome);
        const CoverLayout before = dvdLayout();
        const TemplateLoad load = TemplateLoad::plan(TemplateFile::read(file(Plain + faces)), before);
        QCOMPARE(load.outcome, outcome);
        if (outcome == TemplateLoad::Outcome::Corrupt) {
            QCOMPARE(load.layout, before);
            QVERIFY(load.layout.sameFaces(before));
        }
        if (outcome == TemplateLoad::Outcome::CorruptSlot2) {
            QCOMPARE(load.layout.slot2, before.slot2);
            QCOMPARE(load.layout.faces2, before.faces2);
            QCOMPARE(load.layout.faces1.size(), std::size_t(1));
        }
        if (outcome == TemplateLoad::Outcome::TwoCovers)
            QCOMPARE(load.layout.faces(1)[0].hubHole, Length::cm(1.5));
    }

    // The last argument of fromLayout is true, so both slots are saved. Slot 1 had no faces of its
    // own and writes none. Slot 2 writes back the same face texts it read, and writing and reading
    // again leaves both the file and the planned layout unchanged.
    void roundTripKeepsFaces()
    {
        const TemplateFile read = TemplateFile::read(file(Plain + TrayFaces));
        const TemplateLoad load = TemplateLoad::plan(read, dvdLayout());
        const TemplateFile saved = TemplateFile::fromLayout(load.layout, QStringLiteral("Tray"), true);
        QVERIFY(saved.faces1.isEmpty());
        QCOMPARE(saved.faces2, read.faces2);
        const QString path = m_dir->filePath(QStringLiteral("saved.tsy"));
        QString error;
        QVERIFY2(saved.write(path, &error), qPrintable(error));
        const TemplateFile again = TemplateFile::read(path);
        QCOMPARE(again, saved);
        QCOMPARE(TemplateLoad::plan(again, dvdLayout()).layout, load.layout);
        QVERIFY(TemplateLoad::plan(again, dvdLayout()).layout.sameFaces(load.layout));
    }

    // Typing 30.4 as the width of slot 1 makes the save scale its three faces to that width. The
    // first and middle faces are checked as text (14.5 and 1.4), and the tiles check confirms that
    // all three faces fill 30.4 × 18.3.
    void roundTripOfTypedSizeSavesScaledFaces()
    {
        CoverLayout layout = dvdLayout();
        layout.slot1.w = "30.4";
        const TemplateFile saved = TemplateFile::fromLayout(layout, QStringLiteral("Wide"), true);
        QCOMPARE(saved.faces1.size(), 3);
        QCOMPARE(saved.faces1[1].w.text(), QStringLiteral("1.4"));
        QCOMPARE(saved.faces1[0].w.text(), QStringLiteral("14.5"));
        const TemplateLoad load = TemplateLoad::plan(saved, dvdLayout());
        QCOMPARE(load.outcome, TemplateLoad::Outcome::TwoCovers);
        QCOMPARE(load.layout.faces(1).size(), std::size_t(3));
        QVERIFY(CoverFaces::tiles(load.layout.faces(1), Length::cm(30.4), Length::cm(18.3), 1e-9));
    }

    // A template read without faces and saved again writes no [FACES] section and no Kind keys.
    void templateWithoutFacesSavesNoNewKeys()
    {
        const TemplateLoad load = TemplateLoad::plan(TemplateFile::read(file(Plain)), dvdLayout());
        const QString path = m_dir->filePath(QStringLiteral("saved.tsy"));
        QString error;
        QVERIFY(TemplateFile::fromLayout(load.layout, QStringLiteral("Tray"), true).write(path, &error));
        const QByteArray bytes = readFile(path);
        QVERIFY(!bytes.contains("FACES"));
        QVERIFY(!bytes.contains("Kind"));
        QVERIFY(bytes.contains("[POS]"));
    }

    // Passing false saves one cover only, so slot 2 writes no faces, although the DVD layout has
    // faces for it.
    void oneCoverSavesNoSlot2Faces()
    {
        const TemplateFile saved = TemplateFile::fromLayout(dvdLayout(), QStringLiteral("One"), false);
        QCOMPARE(saved.faces1.size(), 3);
        QVERIFY(saved.faces2.isEmpty());
    }
};

// Runs the tests without creating an application object of any kind.
QTEST_APPLESS_MAIN(tst_TemplateFaces)
#include "tst_TemplateFaces.moc"
