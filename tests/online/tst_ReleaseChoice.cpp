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
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The plain texts on faces of a kind, over both slots.
QStringList textsOn(const CoverDocument& document, FaceKind kind)
{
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
    test::RecordingSettings m_settings;
    StatusLine m_status;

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
            test::writeBytes(c.frontFile, test::encoded(c.front, "JPEG"));
            test::writeBytes(c.backFile, test::encoded(c.back, "PNG"));
        }
        return c;
    }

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

        ReleaseChoice::apply(document, loader, release, true, false);

        QCOMPARE(document.picture(1).size(), release.front.size());
        QCOMPARE(document.pictureSource(1), test::fileBytes(release.frontFile));
        QVERIFY(document.pictureOpened(1));
        if (document.slotCount() > 1) {
            QCOMPARE(document.picture(2).size(), release.back.size());
            QCOMPARE(document.pictureSource(2), test::fileBytes(release.backFile));
        }
        const bool hasFront = facesOf(document, FaceKind::Front) > 0;
        const QStringList titles = textsOn(document, hasFront ? FaceKind::Front : FaceKind::Disc);
        QCOMPARE(titles, QStringList{QStringLiteral("Blue Train\nAda Quill")});
        const QStringList spines = textsOn(document, FaceKind::Spine);
        QCOMPARE(spines.size(), facesOf(document, FaceKind::Spine));
        for (const QString& spine : spines)
            QCOMPARE(spine, QStringLiteral("Ada Quill \u2013 Blue Train"));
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

    // A release without art or tracks, or taken without its texts, leaves those parts as they were.
    void whatTheReleaseLacksStays()
    {
        CoverDocument document;
        chooseType(document, QStringLiteral("DVD Normal {0005}"));
        CoverSlots loader(document, m_status, m_settings);
        const QImage earlier = filled(40, 30, Qt::green);
        document.loadPicture(1, earlier, QStringLiteral("40x30  24bit"));
        document.loadPicture(2, earlier, QStringLiteral("40x30  24bit"));
        ChosenRelease bare = chosen(false);
        bare.release.tracks = TrackList();

        ReleaseChoice::apply(document, loader, bare, false, false);

        QCOMPARE(document.picture(1).cacheKey(), earlier.cacheKey());
        QCOMPARE(document.picture(2).cacheKey(), earlier.cacheKey());
        QCOMPARE(document.texts(1).size() + document.texts(2).size(), size_t(0));
    }

    // A front only: the back slot keeps its picture.
    void frontOnly()
    {
        CoverDocument document;
        chooseType(document, QStringLiteral("CD Jewel Case Front/Back"));
        CoverSlots loader(document, m_status, m_settings);
        const QImage earlier = filled(40, 30, Qt::green);
        document.loadPicture(2, earlier, QStringLiteral("40x30  24bit"));
        ChosenRelease release = chosen(true);
        release.back = QImage();
        release.backFile.clear();

        ReleaseChoice::apply(document, loader, release, false, false);

        QCOMPARE(document.picture(1).size(), release.front.size());
        QCOMPARE(document.picture(2).cacheKey(), earlier.cacheKey());
    }
};

QTEST_GUILESS_MAIN(tst_ReleaseChoice)
#include "tst_ReleaseChoice.moc"
