/*
 * Tests saving and loading cover files: a zip holding a JSON manifest and the slot pictures.
 * Covers built as a user would are saved, reopened into fresh documents and compared field by
 * field and by their exported PDF pages. Damaged, oversized and newer files are checked for the
 * error number and message that load throws. Saves stopped by a missing folder or a file-size
 * limit are checked for leaving the old file untouched. initTestCase saves a plain cover once, and
 * its manifest and PNG are the base that fileWith alters.
 */
#include "ErrorOf.h"
#include "FileBytes.h"
#include "MemoryLimit.h"
#include "PageRaster.h"
#include "Quadrants.h"
#include "RecordingSettings.h"
#include "catalogue/CoverCatalogue.h"
#include "coverfile/CoverFile.h"
#include "coverfile/CoverManifest.h"
#include "coverfile/CoverZip.h"
#include "document/CoverDocument.h"
#include "document/CoverSlots.h"
#include "document/FaceTexts.h"
#include "document/StatusLine.h"
#include "print/CoverPrinter.h"
#include "print/DocumentPrint.h"
#include "print/QtPrinter.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <functional>
#include <sys/resource.h>

using namespace tessaly;

namespace {

// The catalogue entry every cover here starts from; find() is dereferenced at once, so it must
// name an entry.
const QString DvdEntry = QStringLiteral("DVD Normal {0005}");

// A print observer that drops status messages, all exportPdf needs of one.
struct Observer : PrintObserver {
    void showStatus(const QString&) override {}
};

// A text item with every field away from its default, so a field the file drops shows.
TextItem everyField()
{
    TextItem t;
    t.text = QStringLiteral("Credits\nSecond line");
    t.kind = TextItem::Kind::Plain;
    t.face = 0;
    t.box = SlotGeometry{Length::cm(1.0), Length::cm(2.5), Length::cm(8.25), Length::cm(4.0)};
    t.margin = Length::mm(2);
    t.family = QStringLiteral("DejaVu Serif");
    t.bold = true;
    t.italic = true;
    t.size = TextItem::Size::Fixed;
    t.points = 14.5;
    t.minPoints = 7;
    t.maxPoints = 30;
    // An alpha below 255, so a colour that loses its alpha on the way through the file shows as
    // well.
    t.colour = QColor(10, 120, 200, 200);
    t.horizontal = TextItem::Horizontal::Right;
    t.vertical = TextItem::Vertical::Bottom;
    // 180 rather than 0, so a dropped rotation shows; 120 is refused in the damaged-file rows.
    t.rotation = 180;
    t.effect = TextItem::Effect::Outline;
    return t;
}

// A cover as a user makes one: a template over the DVD case with sizes typed since, a photo opened
// from a file in slot 1 and a picture turned since in slot 2, a title, a spine text and a text
// with every field set.
void makeCover(CoverDocument& document, const QString& folder)
{
    const CoverType& type = *CoverCatalogue::find(DvdEntry);
    CoverLayout layout;
    type.writeGeometry(layout);
    document.setCoverType(type, layout);
    document.setCaptions(type.caption1, type.caption2);
    // slim starts as a copy of the type's layout, so only slot 1, its faces and the template name
    // differ from the type.
    CoverLayout slim = layout;
    slim.slot1 = {"0.4", "1.0", "27.2", "18.3"};
    slim.faces1 = CoverFaces::wrap(Length::cm(27.2), Length::cm(18.3), Length::cm(1.1));
    slim.TName = QStringLiteral("Slim By Tessaly v2");
    document.setTemplate(QStringLiteral("Slim.tsy"), slim, 2);
    // Typed as the size box takes them: the text, trailing zeros and all, is what a file keeps.
    document.setSlotGeometry(1, {"0.40", "1.0", "26.90", "18.30"});

    const QString photo = folder + QStringLiteral("/photo.jpg");
    const QString scan = folder + QStringLiteral("/scan.png");
    // Different sizes and fourth colours in the two slots, so slots swapped on loading would show
    // in the comparison.
    QVERIFY(test::quadrants(640, 480, Qt::yellow).save(photo, "JPEG", 90));
    QVERIFY(test::quadrants(300, 400, Qt::magenta).save(scan, "PNG"));
    StatusLine status;
    SettingsFile settings(folder + QStringLiteral("/Settings.ini"));
    CoverSlots loader(document, status, settings);
    // On failure the status line holds the reason, which becomes the test's message.
    QVERIFY2(loader.openFile(1, photo), qPrintable(status.text()));
    QVERIFY2(loader.openFile(2, scan), qPrintable(status.text()));
    // Turned after opening, so slot 2's picture no longer matches its file and has to be stored as
    // pixels.
    document.setPicture(2, document.picture(2).transformed(QTransform().rotate(90)));

    QVERIFY(FaceTexts::add(document, FaceKind::Front, FaceTexts::title(QStringLiteral("Holiday")), false));
    QVERIFY(FaceTexts::add(document, FaceKind::Spine, FaceTexts::spine(QStringLiteral("Holiday 2026")), true));
    document.setTexts(2, {everyField()});
}

void verifySame(const CoverDocument& reopened, const CoverDocument& made)
{
    QCOMPARE(reopened.coverType(), made.coverType());
    QCOMPARE(reopened.templateName(), made.templateName());
    QCOMPARE(reopened.slotCount(), made.slotCount());
    // Layout equality, then the faces through sameFaces, then x, w and h as the typed text of
    // each: "26.90" must come back as "26.90", not only as the same length.
    QVERIFY(reopened.layout() == made.layout());
    QVERIFY(reopened.layout().sameFaces(made.layout()));
    for (int slot : {1, 2}) {
        QCOMPARE(reopened.layout().slot(slot).x.text(), made.layout().slot(slot).x.text());
        QCOMPARE(reopened.layout().slot(slot).w.text(), made.layout().slot(slot).w.text());
        QCOMPARE(reopened.layout().slot(slot).h.text(), made.layout().slot(slot).h.text());
        QVERIFY(reopened.faces(slot) == made.faces(slot));
        QVERIFY(reopened.texts(slot) == made.texts(slot));
        QCOMPARE(reopened.infoLine(slot), made.infoLine(slot));
        QCOMPARE(reopened.caption(slot), made.caption(slot));
        QCOMPARE(reopened.framed(slot), made.framed(slot));
        QCOMPARE(reopened.pictureOpened(slot), made.pictureOpened(slot));
        // Images compare pixel by pixel, so any loss in storing a picture fails here.
        QCOMPARE(reopened.picture(slot), made.picture(slot));
    }
}

// The page both slots print on, as PDF export makes it.
QString exportPage(const CoverDocument& document, const QString& pdf)
{
    Observer observer;
    // Both exports of a pair read the same preset settings from memory, whatever the machine's
    // Settings.ini holds.
    test::RecordingSettings settings({{"PrintQuality", "-3"}, {"PrintInB/W", "0"}});
    auto target = QtPrinter::forPdf(pdf);
    CoverPrinter(*target, settings, observer).exportPdf(*target, DocumentPrint::input(document, 1), 0);
    return pdf;
}

// Sets the uncompressed size an entry claims, in its local header and in the central directory,
// as a file made to exhaust memory would.
QByteArray claimingSize(QByteArray zip, const QByteArray& entry, quint32 size)
{
    // Writes a value little-endian, as ZIP stores its fields: 1000 becomes the bytes E8 03 00 00.
    const auto put = [&zip](qsizetype at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            zip[at + i] = char((value >> (8 * i)) & 0xff);
    };
    // The name's first occurrence follows its 30-byte local header and its last follows its
    // 46-byte central-directory header; if either offset misses the header's signature, the run
    // stops.
    const qsizetype local = zip.indexOf(entry) - 30;
    const qsizetype central = zip.lastIndexOf(entry) - 46;
    if (zip.mid(local, 4) != "PK\x03\x04" || zip.mid(central, 4) != "PK\x01\x02")
        qFatal("no entry %s", entry.constData());
    // The uncompressed-size field lies 22 bytes into the local header and 24 bytes into the
    // central one.
    put(local + 22, size);
    put(central + 24, size);
    return zip;
}

} // namespace

class tst_CoverFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QByteArray m_manifest; // of a cover with a picture in slot 1 and one text there
    // Slot 1's PNG entry as saved, reused to pack the altered files.
    QByteArray m_png;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A manifest changed as `change` says, packed with slot 1's picture.
    QByteArray fileWith(const std::function<void(QJsonObject&)>& change, bool withPicture = true) const
    {
        // m_manifest is parsed afresh on each call, so one row's change never carries into
        // another.
        QJsonObject root = QJsonDocument::fromJson(m_manifest).object();
        change(root);
        QList<CoverZip::Entry> entries{{CoverManifest::Name, QJsonDocument(root).toJson(), true}};
        // Without the picture, the manifest still names slot1.png, which gives the "picture
        // missing" row.
        if (withPicture)
            entries.append({QStringLiteral("slot1.png"), m_png, false});
        return CoverZip::pack(entries);
    }

    // Changes a value inside the manifest by its path of keys and array positions.
    static void set(QJsonObject& root, const QStringList& keys, const QJsonValue& value)
    {
        // Each level is rebuilt on the way back up, since a QJsonValue is a copy and not a view
        // into the tree. With {slots, 0, texts, 0, bold} it goes down through slots, array
        // position 0, texts and position 0, replaces bold, then writes every level back.
        std::function<QJsonValue(QJsonValue, int)> at = [&](QJsonValue node, int depth) -> QJsonValue {
            if (depth == keys.size())
                return value;
            bool index = false;
            // A key that parses as an integer is taken as an array position; any other key is an
            // object key.
            const int n = keys[depth].toInt(&index);
            if (index) {
                QJsonArray array = node.toArray();
                array[n] = at(array[n], depth + 1);
                return array;
            }
            QJsonObject object = node.toObject();
            object[keys[depth]] = at(object[keys[depth]], depth + 1);
            return object;
        };
        root = at(root, 0).toObject();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        CoverDocument document;
        const CoverType& type = *CoverCatalogue::find(DvdEntry);
        CoverLayout layout;
        type.writeGeometry(layout);
        document.setCoverType(type, layout);
        // A 40×30 picture keeps the saved PNG small; the newer-file test compares against these
        // same quadrants.
        document.placeBitmap(1, test::quadrants(40, 30, Qt::yellow));
        document.setTexts(1, {FaceTexts::title(QStringLiteral("Film"))});
        CoverFile::of(document).save(path(QStringLiteral("plain.tessaly")));
        const CoverZip zip(path(QStringLiteral("plain.tessaly")));
        // Both entries are read under a size cap, the manifest under CoverManifest's own limit and
        // the picture under 1 MiB.
        m_manifest = zip.read(CoverManifest::Name, CoverManifest::MostBytes);
        m_png = zip.read(QStringLiteral("slot1.png"), 1 << 20);
        QVERIFY(!m_png.isEmpty());
    }

    // Saved and opened into a fresh document, a cover comes back as it was made.
    void reopenedCoverIsTheSame()
    {
        CoverDocument made;
        makeCover(made, m_dir.path());
        const QString file = path(QStringLiteral("made.tessaly"));
        CoverFile::of(made).save(file);

        CoverDocument reopened;
        const CoverFile loaded = CoverFile::load(file);
        // An empty leftOut shows this version wrote no key that it cannot read back.
        QVERIFY(loaded.leftOut.isEmpty());
        loaded.applyTo(reopened);
        verifySame(reopened, made);
    }

    // The reopened cover prints the very page the original does.
    void reopenedCoverPrintsTheSamePage()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm (poppler-utils) is missing: scripts/setup.sh --test installs it");
        CoverDocument made;
        makeCover(made, m_dir.path());
        const QString file = path(QStringLiteral("printed.tessaly"));
        CoverFile::of(made).save(file);
        CoverDocument reopened;
        CoverFile::load(file).applyTo(reopened);

        // Each cover is exported to its own PDF and rasterised at 100 dpi for comparison.
        const QImage original = test::rasterisePdf(exportPage(made, path(QStringLiteral("original.pdf"))), 100);
        const QImage again = test::rasterisePdf(exportPage(reopened, path(QStringLiteral("reopened.pdf"))), 100);
        QVERIFY(!original.isNull() && !again.isNull());
        // The page holds the pictures, so an empty page on both sides cannot pass.
        QVERIFY(!test::boxCm(original, 100, test::near(Qt::red)).isEmpty());
        const double difference = test::meanDifference(original, again);
        QVERIFY2(difference >= 0 && difference <= 1.0, qPrintable(QString::number(difference)));
    }

    // A picture unchanged since it was opened goes in as the file's own bytes; any other as PNG,
    // without loss. Either way it opens as the same pixels.
    void picturesAreKeptAsTheyStand_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("fileBytes");
        // Only a picture opened from a file and left as it was keeps its own JPEG bytes, under
        // slot1.jpeg; every other way ends in a lossless slot1.png.
        QTest::newRow("opened from a file") << "opened" << "slot1.jpeg" << true;
        QTest::newRow("turned since") << "turned" << "slot1.png" << false;
        QTest::newRow("adjusted since") << "adjusted" << "slot1.png" << false;
        QTest::newRow("dropped bitmap") << "dropped" << "slot1.png" << false;
        QTest::newRow("scanned") << "scanned" << "slot1.png" << false;
    }
    void picturesAreKeptAsTheyStand()
    {
        QFETCH(QString, how);
        QFETCH(QString, entry);
        QFETCH(bool, fileBytes);
        const QString photo = path(QStringLiteral("kept.jpg"));
        QVERIFY(test::quadrants(200, 100, Qt::yellow).save(photo, "JPEG", 80));
        CoverDocument document;
        const CoverType& type = *CoverCatalogue::find(DvdEntry);
        CoverLayout layout;
        type.writeGeometry(layout);
        document.setCoverType(type, layout);
        StatusLine status;
        SettingsFile settings(path(QStringLiteral("Settings.ini")));
        CoverSlots loader(document, status, settings);
        // Scanned goes through importPicture, dropped through placeBitmap and the rest through
        // openFile; the source check below expects setPicture to clear what openFile recorded.
        if (how == QLatin1String("scanned"))
            loader.importPicture(1, test::quadrants(200, 100, Qt::yellow));
        else if (how == QLatin1String("dropped"))
            document.placeBitmap(1, test::quadrants(200, 100, Qt::yellow));
        else
            QVERIFY(loader.openFile(1, photo));
        if (how == QLatin1String("turned"))
            document.setPicture(1, document.picture(1).transformed(QTransform().rotate(270)));
        if (how == QLatin1String("adjusted")) {
            QImage brighter = document.picture(1);
            // Any change of the pixels counts as adjusted; inverting them is one.
            brighter.invertPixels();
            document.setPicture(1, brighter);
        }
        QCOMPARE(document.pictureSource(1).isEmpty(), !fileBytes);

        const QString file = path(QStringLiteral("kept.tessaly"));
        CoverFile::of(document).save(file);
        const CoverZip zip(file);
        QVERIFY(zip.contains(entry));
        // The read is capped at 1 << 24 bytes, 16 MiB, far above these pictures.
        const QByteArray stored = zip.read(entry, 1 << 24);
        if (fileBytes)
            QCOMPARE(stored, test::fileBytes(photo));
        // Either way the loaded pixels equal the document's; for the JPEG, both are decoded from
        // the same bytes.
        QCOMPARE(CoverFile::load(file).slot(1).picture, document.picture(1));
    }

    // A file that is no cover file, or a damaged one, is refused whole with a message that says
    // what is wrong; nothing of it reaches a document.
    void damagedFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("says");
        const QByteArray whole = test::fileBytes(path(QStringLiteral("plain.tessaly")));
        // Each row gives the bytes written as the file, the error number load must throw and a
        // text its description must contain.
        QTest::newRow("empty file") << QByteArray() << Err::InvalidFileFormat << "not a cover file";
        QTest::newRow("not a zip") << QByteArray("A cover, honestly\n") << Err::InvalidFileFormat << "not a cover file";
        // Half a valid file loses the zip's central directory, which lies at its end.
        QTest::newRow("cut short") << whole.left(whole.size() / 2) << Err::InvalidFileFormat << "not a cover file";
        QTest::newRow("no manifest") << CoverZip::pack({{QStringLiteral("slot1.png"), m_png, false}})
                                     << Err::InvalidFileFormat << "cover.json is missing";
        // Cut-off JSON here and valid JSON of the wrong kind next are both reported as a damaged
        // cover.json.
        QTest::newRow("manifest is no JSON")
            << CoverZip::pack({{CoverManifest::Name, "{\"format\": 1, \"coverType\": ", true}}) << Err::InvalidFileFormat
            << "cover.json is damaged";
        QTest::newRow("manifest is a list") << CoverZip::pack({{CoverManifest::Name, "[1, 2]", true}})
                                            << Err::InvalidFileFormat << "cover.json is damaged";
        QTest::newRow("no format") << fileWith([](QJsonObject& m) { m.remove(QStringLiteral("format")); })
                                   << Err::InvalidFileFormat << "at format";
        // The expected texts name the bad value's path in the same dotted and indexed form that
        // leftOut uses.
        QTest::newRow("a yes for true")
            << fileWith([](QJsonObject& m) { set(m, {"slots", "0", "texts", "0", "bold"}, QStringLiteral("yes")); })
            << Err::InvalidFileFormat << "at slots[0].texts[0].bold";
        QTest::newRow("unknown effect")
            << fileWith([](QJsonObject& m) { set(m, {"slots", "0", "texts", "0", "effect"}, QStringLiteral("glow")); })
            << Err::InvalidFileFormat << "at slots[0].texts[0].effect";
        QTest::newRow("turned by a third")
            << fileWith([](QJsonObject& m) { set(m, {"slots", "0", "texts", "0", "rotation"}, 120); })
            << Err::InvalidFileFormat << "at slots[0].texts[0].rotation";
        QTest::newRow("unknown face kind")
            << fileWith([](QJsonObject& m) { set(m, {"layout", "slots", "0", "faces", "0", "kind"}, QStringLiteral("Lid")); })
            << Err::InvalidFileFormat << "at layout.slots[0].faces[0].kind";
        // Removing the last layout slot leaves the layout's slot list one short.
        QTest::newRow("one slot laid out")
            << fileWith([](QJsonObject& m) {
                   QJsonObject layout = m[QStringLiteral("layout")].toObject();
                   QJsonArray laidOut = layout[QStringLiteral("slots")].toArray();
                   laidOut.removeLast();
                   layout[QStringLiteral("slots")] = laidOut;
                   m[QStringLiteral("layout")] = layout;
               })
            << Err::InvalidFileFormat << "at layout.slots";
        QTest::newRow("three covers") << fileWith([](QJsonObject& m) { m[QStringLiteral("slotCount")] = 3; })
                                      << Err::InvalidFileFormat << "at slotCount";
        // An unknown coverType is refused with its name quoted in the message.
        QTest::newRow("cover type this version lacks")
            << fileWith([](QJsonObject& m) { m[QStringLiteral("coverType")] = QStringLiteral("Cassette {9999}"); })
            << Err::InvalidFileFormat << "\"Cassette {9999}\" is no cover type";
        QTest::newRow("picture missing") << fileWith([](QJsonObject&) {}, false) << Err::InvalidFileFormat
                                         << "slot1.png is missing";
        // The PNG's first 60 bytes: an entry that reads but does not decode, so the error is
        // InvalidPicture, not InvalidFileFormat.
        QTest::newRow("picture damaged")
            << CoverZip::pack({{CoverManifest::Name, m_manifest, true}, {QStringLiteral("slot1.png"), m_png.left(60), false}})
            << Err::InvalidPicture << "slot 1";
        QTest::newRow("picture is text")
            << CoverZip::pack({{CoverManifest::Name, m_manifest, true}, {QStringLiteral("slot1.png"), "no picture", false}})
            << Err::InvalidPicture << "slot 1";
        // Refused by what it claims, before a byte of it is inflated.
        QTest::newRow("picture claims 1 GB") << claimingSize(fileWith([](QJsonObject&) {}), "slot1.png", 1u << 30)
                                             << Err::InvalidFileFormat << "slot1.png claims 1073741824 bytes";
        // A bomb that claims little and inflates to much more is cut off at its claim.
        const QByteArray zeros(8 << 20, '\0');
        // 8 MiB of zeros compresses to very little; with the claim set to 1000 bytes, inflating
        // has to stop at the claim and report the entry damaged.
        QTest::newRow("picture holds more than it claims")
            << claimingSize(CoverZip::pack({{CoverManifest::Name, m_manifest, true}, {QStringLiteral("slot1.png"), zeros, true}}),
                            "slot1.png", 1000)
            << Err::InvalidFileFormat << "slot1.png is damaged";
    }
    void damagedFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, error);
        QFETCH(QString, says);
        const QString file = path(QStringLiteral("damaged.tessaly"));
        QVERIFY(test::writeBytes(file, bytes));
        // Room for the test's own work, far less than any claim above: a read that trusted one would fail here.
        const test::MemoryLimit limit(256 << 20);
        // load must throw a RuntimeError; reaching QFAIL means the file opened.
        try {
            CoverFile::load(file);
            QFAIL("opened");
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number, error);
            QVERIFY2(e.description.contains(says), qPrintable(e.description));
        }
    }

    void missingFileIsNotFound()
    {
        // A file that does not exist reports FileNotFound, not a format error.
        QCOMPARE(test::errorOf([this] { CoverFile::load(path(QStringLiteral("nowhere.tessaly"))); }), Err::FileNotFound);
    }

    // A newer version adds keys. This one opens the file, leaves out what it does not know and
    // names every key it left out.
    void newerFileOpensWithoutWhatItDoesNotKnow()
    {
        const QString file = path(QStringLiteral("newer.tessaly"));
        QVERIFY(test::writeBytes(file, fileWith([](QJsonObject& m) {
                                     // Format 2 with unknown keys at the top level, in layout, in
                                     // a layout slot, in a text and in a slot.
                                     m[QStringLiteral("format")] = 2;
                                     m[QStringLiteral("binding")] = QStringLiteral("spiral");
                                     set(m, {"layout", "bleed"}, 0.3);
                                     set(m, {"layout", "slots", "1", "foil"}, true);
                                     set(m, {"slots", "0", "texts", "0", "glow"}, QJsonObject{{"radius", 2}});
                                     set(m, {"slots", "1", "varnish"}, QStringLiteral("gloss"));
                                 })));
        const CoverFile newer = CoverFile::load(file);
        QStringList leftOut = newer.leftOut;
        // Sorted, since only which keys are left out is checked, not their order.
        leftOut.sort();
        QCOMPARE(leftOut, (QStringList{"binding", "layout.bleed", "layout.slots[1].foil", "slots[0].texts[0].glow",
                                       "slots[1].varnish"}));
        const QString notice = newer.leftOutNotice();
        for (const QString& key : std::as_const(leftOut))
            QVERIFY2(notice.contains(key), qPrintable(notice));
        // What it does know it read.
        QCOMPARE(newer.slot(1).texts.size(), size_t(1));
        QCOMPARE(newer.slot(1).texts.front().text, QStringLiteral("Film"));
        QCOMPARE(newer.slot(1).picture, test::quadrants(40, 30, Qt::yellow));
        // A file with no unknown key gives an empty notice.
        QVERIFY(CoverFile::load(path(QStringLiteral("plain.tessaly"))).leftOutNotice().isEmpty());
    }

    // A save that fails says why and leaves the file that was there as it was, with nothing
    // half written beside it.
    void failedSaveKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("error");
        // missing: the parent folder does not exist; taken: the target is an existing folder;
        // full: a file-size limit below the cover's size.
        QTest::newRow("folder missing") << "missing/cover.tessaly" << Err::PathNotFound;
        QTest::newRow("a folder in the way") << "taken" << Err::PathFileAccess;
        QTest::newRow("disk full") << "full/cover.tessaly" << Err::PathFileAccess;
    }
    void failedSaveKeepsTheOldFile()
    {
        QFETCH(QString, target);
        QFETCH(int, error);
        // A fresh folder for each row, so taken and full always start empty.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("taken")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("full")));
        const QString file = dir.filePath(target);
        const QByteArray old("the cover saved yesterday");
        // Only the full row has an old file, the one that must survive the failed save.
        if (target.startsWith(QLatin1String("full")))
            QVERIFY(test::writeBytes(file, old));
        CoverDocument document;
        makeCover(document, dir.path());
        // The cover is built before the limit is lowered, so only the save runs under it.
        const CoverFile cover = CoverFile::of(document);

        // A file may grow no larger than the old one: the system refuses the new one part way.
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        // With SIGXFSZ ignored, a write beyond RLIMIT_FSIZE fails with an error instead of ending
        // the test process.
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        if (target.startsWith(QLatin1String("full"))) {
            rlimit small = before;
            // The limit equals the old file's 25 bytes, too small for a cover holding two
            // pictures.
            small.rlim_cur = rlim_t(old.size());
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        const int number = test::errorOf([&] { cover.save(file); });
        // The limit and the signal are restored before any QCOMPARE, which returns early on
        // failure and would leave them set.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldSignal);

        QCOMPARE(number, error);
        if (target.startsWith(QLatin1String("full"))) {
            QCOMPARE(test::fileBytes(file), old);
            // Only cover.tessaly remains in full, hidden files included, so the save left no
            // partial file beside it.
            QCOMPARE(QDir(dir.filePath(QStringLiteral("full"))).entryList(QDir::Files | QDir::Hidden),
                     QStringList{QStringLiteral("cover.tessaly")});
        }
        // The PathNotFound row must not have made the missing folder.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
    }
};

QTEST_MAIN(tst_CoverFile)
#include "tst_CoverFile.moc"
