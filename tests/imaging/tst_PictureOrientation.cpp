#include "OrientedPicture.h"
#include "PageRaster.h"
#include "ProgramRun.h"
#include "catalogue/CoverCatalogue.h"
#include "coverfile/CoverFile.h"
#include "document/CoverDocument.h"
#include "document/CoverSlots.h"
#include "document/RotateSlot.h"
#include "document/StatusLine.h"
#include "imaging/CImageInfo.h"
#include "imaging/PictureFile.h"
#include "settings/SettingsFile.h"

#include <QImageReader>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace tessaly;

namespace {

// Stored 96 x 64: upright it is that, or 64 x 96 for the orientations that turn it on its side.
const QImage Stored = test::sensorPicture();

QSize uprightSize(int orientation)
{
    return orientation >= 5 ? Stored.size().transposed() : Stored.size();
}

QString sizeLine(QSize size)
{
    return QStringLiteral("%1x%2  24bit").arg(size.width()).arg(size.height());
}

struct Slots {
    explicit Slots(const QString& settingsFile)
        : settings(settingsFile)
    {
        CoverLayout layout;
        document.setCoverType(*CoverCatalogue::find(QStringLiteral("CD Jewel Case Front/Back")), layout);
    }
    CoverDocument document;
    StatusLine status;
    SettingsFile settings;
    CoverSlots target{document, status, settings};
};

} // namespace

// A photo's orientation tag turns it upright wherever it arrives: a slot, a printed page, a preview,
// a cover file; a turn in the program comes on top, and a damaged tag leaves the picture as stored.
class tst_PictureOrientation : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        return test::writeBytes(path, bytes) ? path : QString();
    }

    static void orientations()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<bool>("intel");
        for (int orientation = 1; orientation <= 8; ++orientation)
            QTest::addRow("%d", orientation) << orientation << false;
        // Cameras write either byte order.
        for (int orientation : {6, 7})
            QTest::addRow("%d, Intel order", orientation) << orientation << true;
    }

    QString orientedFile(int orientation, bool intel)
    {
        return write(QStringLiteral("photo-%1-%2.jpg").arg(orientation).arg(intel),
                     test::orientedJpeg(Stored, orientation, intel));
    }

private slots:
    void openedOrDroppedIntoSlot_data()
    {
        orientations();
    }
    void openedOrDroppedIntoSlot()
    {
        QFETCH(int, orientation);
        QFETCH(bool, intel);
        const QString path = orientedFile(orientation, intel);
        for (bool dropped : {false, true}) {
            Slots s(m_dir.filePath(QStringLiteral("Settings.ini")));
            if (dropped) {
                QMimeData data;
                data.setUrls({QUrl::fromLocalFile(path)});
                QVERIFY(s.target.drop(1, &data));
            } else {
                QVERIFY(s.target.openFile(1, path));
            }
            const QImage& shown = s.document.picture(1);
            QCOMPARE(shown.size(), uprightSize(orientation));
            const QString wrong = test::uprightMismatch(shown, Stored, orientation);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            QCOMPARE(s.document.infoLine(1), sizeLine(uprightSize(orientation)));
        }
        CImageInfo header;
        header.ReadImageInfo(path);
        QCOMPARE(QSize(header.Width(), header.Height()), uprightSize(orientation));
        QCOMPARE(PictureFile::infoLine(header), sizeLine(uprightSize(orientation)));
    }

    // A picture that is only printed, or previewed, is shrunk as it decodes; the size asked for is the
    // upright one, so a picture on its side shrinks with its sides swapped before it turns.
    void shrunkForPrintOrPreview_data()
    {
        orientations();
    }
    void shrunkForPrintOrPreview()
    {
        QFETCH(int, orientation);
        QFETCH(bool, intel);
        const QString path = orientedFile(orientation, intel);
        const QSize half = uprightSize(orientation) / 2;
        const QImage printed = PictureFile::load(path, half);
        QCOMPARE(printed.size(), half);
        QString wrong = test::uprightMismatch(printed, Stored, orientation);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

        const QImage preview = PictureFile::loadStretched(path, QSize(40, 40));
        QCOMPARE(preview.size(), QSize(40, 40));
        wrong = test::uprightMismatch(preview, Stored, orientation);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    void exportedToPdf_data()
    {
        orientations();
    }
    void exportedToPdf()
    {
        QFETCH(int, orientation);
        QFETCH(bool, intel);
        const QString path = orientedFile(orientation, intel);
        const QString pdf = m_dir.filePath(QStringLiteral("export-%1-%2.pdf").arg(orientation).arg(intel));
        const test::ProgramRun r = test::runProgram({"--home", m_dir.filePath(QStringLiteral("home")), "--cover",
                                                     "CD Jewel Case Front/Back", "--slot1", path, "--only", "1",
                                                     "--pdf", pdf});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // Smaller than it prints, so it goes into the PDF with its own pixels.
        const QList<test::Embedded> embedded = test::embeddedImages(pdf);
        QCOMPARE(embedded.size(), 1);
        QCOMPARE(QSize(embedded.at(0).width, embedded.at(0).height), uprightSize(orientation));

        constexpr int Dpi = 50;
        const QImage page = test::rasterisePdf(pdf, Dpi);
        QVERIFY(!page.isNull());
        // The picture is where its four colours are; the page holds lines and words besides.
        QRectF box;
        for (QColor colour : {Qt::red, Qt::green, Qt::blue, Qt::yellow})
            box |= test::boxCm(page, Dpi, test::near(colour));
        QVERIFY(!box.isEmpty());
        const auto px = [](double cm) { return qRound(cm / 2.54 * Dpi); };
        const QImage printed = page.copy(QRect(QPoint(px(box.left()), px(box.top())),
                                               QPoint(px(box.right()) - 1, px(box.bottom()) - 1)));
        const QString wrong = test::uprightMismatch(printed, Stored, orientation);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // A cover file keeps the photo's own bytes, tag and all; opened again, the slot shows it upright.
    void coverFileKeepsTheFileAndShowsItUpright_data()
    {
        orientations();
    }
    void coverFileKeepsTheFileAndShowsItUpright()
    {
        QFETCH(int, orientation);
        QFETCH(bool, intel);
        const QString path = orientedFile(orientation, intel);
        Slots before(m_dir.filePath(QStringLiteral("Settings.ini")));
        QVERIFY(before.target.openFile(1, path));
        const QString cover = m_dir.filePath(QStringLiteral("photo.tessaly"));
        CoverFile::of(before.document).save(cover);

        const CoverFile read = CoverFile::load(cover);
        QFile original(path);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(read.slot(1).source, original.readAll());
        Slots after(m_dir.filePath(QStringLiteral("Settings.ini")));
        read.applyTo(after.document);
        QCOMPARE(after.document.picture(1).size(), uprightSize(orientation));
        const QString wrong = test::uprightMismatch(after.document.picture(1), Stored, orientation);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // The program's own turn works on the upright picture, and a slot saved is written upright with
    // no tag, so it opens the same anywhere.
    void turnAndSaveWorkOnTheUprightPicture_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("savedAs");
        // Upright after the tag, then a quarter clockwise: as a stored picture tagged...
        QTest::newRow("6, saved as JPEG") << 6 << "turned.jpg";
        QTest::newRow("5, saved as PNG") << 5 << "turned.png";
    }
    void turnAndSaveWorkOnTheUprightPicture()
    {
        QFETCH(int, orientation);
        QFETCH(QString, savedAs);
        // ... 6 then a quarter clockwise is a half turn (3); 5 then a quarter clockwise is mirrored (2).
        const int together = orientation == 6 ? 3 : 2;
        Slots s(m_dir.filePath(QStringLiteral("Settings.ini")));
        QVERIFY(s.target.openFile(1, orientedFile(orientation, false)));
        modRotate::RotateSlot(s.document, s.status, 1, modRotate::Turn::Clockwise, {});
        QCOMPARE(s.document.picture(1).size(), Stored.size());
        QCOMPARE(s.document.infoLine(1), sizeLine(Stored.size()));
        QString wrong = test::uprightMismatch(s.document.picture(1), Stored, together);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

        const QString saved = s.target.save(1, m_dir.filePath(savedAs));
        QCOMPARE(QImageReader(saved).transformation(), QImageIOHandler::TransformationNone);
        const QImage reopened = PictureFile::load(saved);
        QCOMPARE(reopened.size(), Stored.size());
        wrong = test::uprightMismatch(reopened, Stored, together);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // Formats that Qt's plugins read carry the tag too (TIFF here); the information line then comes
    // from the plugin's header, as seen.
    void otherFormatsTurnToo_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("transformation");
        QTest::newRow("2") << 2 << int(QImageIOHandler::TransformationMirror);
        QTest::newRow("6") << 6 << int(QImageIOHandler::TransformationRotate90);
        QTest::newRow("8") << 8 << int(QImageIOHandler::TransformationRotate270);
    }
    void otherFormatsTurnToo()
    {
        QFETCH(int, orientation);
        QFETCH(int, transformation);
        if (!QImageReader::supportedImageFormats().contains("tiff"))
            QSKIP("no TIFF plugin");
        const QString path = m_dir.filePath(QStringLiteral("photo.tif"));
        QImageWriter writer(path, "tiff");
        writer.setTransformation(QImageIOHandler::Transformations(transformation));
        QVERIFY(writer.write(Stored));

        Slots s(m_dir.filePath(QStringLiteral("Settings.ini")));
        QVERIFY(s.target.openFile(1, path));
        QCOMPARE(s.document.picture(1).size(), uprightSize(orientation));
        const QString wrong = test::uprightMismatch(s.document.picture(1), Stored, orientation);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(s.document.infoLine(1).section(QLatin1Char(' '), 0, 0),
                 sizeLine(uprightSize(orientation)).section(QLatin1Char(' '), 0, 0));
    }

    // A tag that cannot be used is left alone: the picture shows as stored, nothing fails or hangs.
    void unusableTagIsIgnored_data()
    {
        QTest::addColumn<QByteArray>("segment");
        for (int orientation : {0, 9, 255, 65535})
            QTest::addRow("orientation %d", orientation) << test::orientationSegment(orientation);

        test::ExifTiff cut(false);
        cut.put16(5); // five entries announced; the orientation's ends after its type
        cut.putShortEntry(0x0128, 2);
        cut.put16(test::OrientationTag);
        cut.put16(3);
        QTest::newRow("entries cut short") << cut.app1();

        test::ExifTiff selfLoop(false);
        selfLoop.put16(1);
        selfLoop.putShortEntry(0x0128, 2);
        selfLoop.put32(8); // the next IFD is this one again
        QTest::newRow("IFD pointing at itself") << selfLoop.app1();

        test::ExifTiff backLoop(true);
        backLoop.put16(1);
        backLoop.putShortEntry(0x0128, 2);
        backLoop.put32(26); // IFD 1 right after, which points back to IFD 0
        backLoop.put16(1);
        backLoop.putShortEntry(0x0100, 96);
        backLoop.put32(8);
        QTest::newRow("IFDs pointing back and forth") << backLoop.app1();

        test::ExifTiff farAway(false);
        QByteArray farSegment = farAway.app1();
        farSegment[farSegment.size() - 1] = char(0xF0); // the first IFD lies past the segment's end
        QTest::newRow("IFD past the end") << farSegment;

        QTest::newRow("no TIFF header") << test::jpegSegment(0xE1, QByteArray("Exif\0\0", 6));
        QTest::newRow("unknown byte order") << test::jpegSegment(0xE1, QByteArray("Exif\0\0XX\0\x2A\0\0\0\x08", 14));

        test::ExifTiff wrongType(false);
        wrongType.put16(1);
        wrongType.put16(test::OrientationTag);
        wrongType.put16(4); // LONG where a SHORT belongs
        wrongType.put32(1);
        wrongType.put32(6);
        wrongType.put32(0);
        QTest::newRow("orientation of the wrong type") << wrongType.app1();
    }
    void unusableTagIsIgnored()
    {
        QFETCH(QByteArray, segment);
        const QString path = write(QStringLiteral("bad.jpg"),
                                   test::withSegment(test::encoded(Stored, "jpeg", false, 95), segment));
        Slots s(m_dir.filePath(QStringLiteral("Settings.ini")));
        QVERIFY2(s.target.openFile(1, path), qPrintable(s.status.text()));
        QCOMPARE(s.document.picture(1).size(), Stored.size());
        QString wrong = test::uprightMismatch(s.document.picture(1), Stored, 1);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(s.document.infoLine(1), sizeLine(Stored.size()));

        const QImage printed = PictureFile::load(path, Stored.size() / 2);
        QCOMPARE(printed.size(), Stored.size() / 2);
        wrong = test::uprightMismatch(printed, Stored, 1);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QTEST_GUILESS_MAIN(tst_PictureOrientation)
#include "tst_PictureOrientation.moc"
