/*
 * Applies a made-up ChosenRelease to CoverDocuments of several catalogue cover types through
 * ReleaseChoice::apply and checks what lands in them. chosen builds the release and writes its two
 * pictures to files in a temporary directory, as JPEG and PNG, so the document's picture source
 * can be compared byte for byte. textsOn and facesOf walk the faces and texts of every slot, so
 * the checks hold for covers with one slot or two. The tests cover pictures, title on front or
 * disc, spine texts, the track list, applying a second time, and the parts that stay when the
 * release lacks them or texts are not taken.
 */
#include "EncodedPicture.h"
#include "FileBytes.h"
#include "RecordingSettings.h"
#include "catalogue/CoverCatalogue.h"
#include "document/CoverDocument.h"
#include "document/CoverSlots.h"
#include "document/StatusLine.h"
#include "online/ReleaseChoice.h"
#include "online/ReleaseFetch.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

namespace {

QImage filled(int width, int height, QColor colour)
{
    // A solid picture with no alpha, of the given size.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The plain texts on faces of a kind, over both slots.
QStringList textsOn(const CoverDocument& document, FaceKind kind)
{
    // A text whose face index falls outside its slot's faces is skipped rather than read out of
    // range.
    QStringList found;
    for (int slot = 1; slot <= document.slotCount(); ++slot) {
        const SlotFaces faces = document.faces(slot);
        for (const TextItem& item : document.texts(slot))
            if (item.kind == TextItem::Kind::Plain && item.face < int(faces.size()) && faces[size_t(item.face)].kind == kind)
                found << item.text;
    }
    return found;
}

int facesOf(const CoverDocument& document, FaceKind kind)
{
    // The comparison adds as 0 or 1.
    int count = 0;
    for (int slot = 1; slot <= document.slotCount(); ++slot)
        for (const CoverFace& face : document.faces(slot))
            count += face.kind == kind;
    return count;
}

} // namespace

// A chosen release on covers of every shape: pictures into the slots as opened files, tracks into
// the track list, title and artist onto front (or disc) and spines, and nothing lost where the
// release lacks a part.
class tst_ReleaseChoice : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Settings that record writes, handed to each CoverSlots loader.
    test::RecordingSettings m_settings;
    StatusLine m_status;

    // With pictures false, front, back and their file paths stay empty.
    ChosenRelease chosen(bool pictures)
    {
        ChosenRelease c;
        c.release.summary.title = QStringLiteral("Blue Train");
        c.release.summary.artist = QStringLiteral("Ada Quill");
        c.release.tracks = TrackList({{QStringLiteral("Moment's Notice"), QStringLiteral("9:10")},
                                      {QStringLiteral("Locomotion"), QStringLiteral("7:14")}});
        if (pictures) {
            c.front = filled(120, 120, Qt::red);
            c.back = filled(150, 100, Qt::blue);
            c.frontFile = m_dir.filePath(QStringLiteral("front"));
            c.backFile = m_dir.filePath(QStringLiteral("back"));
            // The files hold encoded bytes, so the document's picture source can be compared with
            // them.
            test::writeBytes(c.frontFile, test::encoded(c.front, "JPEG"));
            test::writeBytes(c.backFile, test::encoded(c.back, "PNG"));
        }
        return c;
    }

    // Looks up a catalogue entry by name, writes its geometry into a fresh layout and sets both on
    // the document; if the name is unknown, QVERIFY fails and returns from this helper.
    static void chooseType(CoverDocument& document, const QString& entry)
    {
        CoverLayout layout;
        const CoverType* type = CoverCatalogue::find(entry);
        QVERIFY(type);
        type->writeGeometry(layout);
        document.setCoverType(*type, layout);
    }

private slots:
    void coverTypes_data()
    {
        QTest::addColumn<QString>("entry");
        // Cover types with and without a front face, and with one slot or two.
        for (const char* entry : {"DVD Normal {0005}", "CD Jewel Case Front/Back", "CD/DVD Sticky Label (Off Set)",
                                  "HM Paper/Card Sleeve", "VHS Standard Size"})
            QTest::newRow(entry) << QString::fromLatin1(entry);
    }
    void coverTypes()
    {
        QFETCH(QString, entry);
        CoverDocument document;
        chooseType(document, entry);
        CoverSlots loader(document, m_status, m_settings);
        const ChosenRelease release = chosen(true);

        // The fourth argument asks for the texts to be laid, as in whatTheReleaseLacksStays.
        ReleaseChoice::apply(document, loader, release, true, false);

        // Slot 1 takes the front picture, slot 2 the back, each kept as an opened file.
        QCOMPARE(document.picture(1).size(), release.front.size());
        QCOMPARE(document.pictureSource(1), test::fileBytes(release.frontFile));
        QVERIFY(document.pictureOpened(1));
        if (document.slotCount() > 1) {
            QCOMPARE(document.picture(2).size(), release.back.size());
            QCOMPARE(document.pictureSource(2), test::fileBytes(release.backFile));
        }
        const bool hasFront = facesOf(document, FaceKind::Front) > 0;
        // A cover with no front face takes the title on its disc face.
        const QStringList titles = textsOn(document, hasFront ? FaceKind::Front : FaceKind::Disc);
        // Title, then artist on a second line.
        QCOMPARE(titles, QStringList{QStringLiteral("Blue Train\nAda Quill")});
        const QStringList spines = textsOn(document, FaceKind::Spine);
        QCOMPARE(spines.size(), facesOf(document, FaceKind::Spine));
        for (const QString& spine : spines)
            QCOMPARE(spine, QStringLiteral("Ada Quill \u2013 Blue Train"));
        // The track list is only checked on covers with a back face, where exactly one is laid.
        if (facesOf(document, FaceKind::Back) > 0) {
            int lists = 0;
            for (int slot = 1; slot <= document.slotCount(); ++slot)
                for (const TextItem& item : document.texts(slot))
                    if (item.kind == TextItem::Kind::TrackList) {
                        ++lists;
                        QCOMPARE(item.text, release.release.tracks.toText());
                    }
            QCOMPARE(lists, 1);
        }

        // Taking a release again replaces its texts rather than laying a second set over them.
        int before = 0;
        for (int slot = 1; slot <= document.slotCount(); ++slot)
            before += int(document.texts(slot).size());
        // Only the title changes, so the number of texts must stay the same.
        ChosenRelease other = release;
        other.release.summary.title = QStringLiteral("Giant Steps");
        ReleaseChoice::apply(document, loader, other, true, false);
        int after = 0;
        for (int slot = 1; slot <= document.slotCount(); ++slot)
            after += int(document.texts(slot).size());
        QCOMPARE(after, before);
        QCOMPARE(textsOn(document, hasFront ? FaceKind::Front : FaceKind::Disc),
                 QStringList{QStringLiteral("Giant Steps\nAda Quill")});
    }

    // What the release lacks, or what is not taken, leaves that part of the cover as it was.
    void whatTheReleaseLacksStays_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("front");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("tracks");
        QTest::addColumn<bool>("texts");
        QTest::newRow("nothing") << "DVD Normal {0005}" << false << false << false << false;
        QTest::newRow("front only") << "CD Jewel Case Front/Back" << true << false << false << false;
        QTest::newRow("back only") << "CD Jewel Case Front/Back" << false << true << false << false;
        QTest::newRow("tracks without texts") << "DVD Normal {0005}" << false << false << true << false;
    }
    void whatTheReleaseLacksStays()
    {
        QFETCH(QString, entry);
        QFETCH(bool, front);
        QFETCH(bool, back);
        QFETCH(bool, tracks);
        QFETCH(bool, texts);
        CoverDocument document;
        chooseType(document, entry);
        CoverSlots loader(document, m_status, m_settings);
        // Both slots start with a known picture; comparing cache keys then shows whether apply
        // replaced it.
        const QImage earlier = filled(40, 30, Qt::green);
        for (int slot : {1, 2})
            document.loadPicture(slot, earlier, QStringLiteral("40x30  24bit"));
        // The parts the row lacks are emptied from a full release.
        ChosenRelease release = chosen(true);
        if (!front)
            release.front = QImage();
        if (!back)
            release.back = QImage();
        if (!tracks)
            release.release.tracks = TrackList();

        // Texts are not taken in any row, so the track list is the only text apply may add.
        ReleaseChoice::apply(document, loader, release, texts, false);

        QCOMPARE(document.picture(1).cacheKey() == earlier.cacheKey(), !front);
        QCOMPARE(document.picture(2).cacheKey() == earlier.cacheKey(), !back);
        std::vector<TextItem> all = document.texts(1);
        all.insert(all.end(), document.texts(2).begin(), document.texts(2).end());
        // One track list when the release has tracks, and no text otherwise.
        QCOMPARE(all.size(), size_t(tracks ? 1 : 0));
        for (const TextItem& item : all)
            QCOMPARE(item.kind, TextItem::Kind::TrackList);
    }
};

QTEST_GUILESS_MAIN(tst_ReleaseChoice)
#include "tst_ReleaseChoice.moc"
