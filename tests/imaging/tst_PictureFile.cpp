/*
 * Exercises PictureFile's saving, loading, readable-name test, info line and dialog filters, using
 * files written into one temporary folder that the test object owns. Helpers build flat
 * four-colour pictures, encode them in memory with Qt and write bytes to disk through file(). The
 * tests then load the files back and compare format, size and colours, or catch the RuntimeError
 * and check its number. Loading is judged by content, so the cases include misnamed, transparent,
 * indexed, truncated, oversized and metafile inputs. The dialog tests build non-native
 * QFileDialogs and read their file model to see which names a filter shows.
 */
#include "ErrorOf.h"
#include "Patience.h"
#include "PictureBytes.h"
#include "base/RuntimeError.h"
#include "imaging/CImageInfo.h"
#include "imaging/PictureFile.h"

#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Four flat quarters, so a lossy round trip can be checked at the quarters' centres.
const QRgb Quarters[4] = {qRgb(220, 30, 30), qRgb(30, 200, 40), qRgb(20, 40, 210), qRgb(240, 230, 20)};

// Each pixel's quarter index is 0 top-left, 1 top-right, 2 bottom-left and 3 bottom-right. At
// width 64, columns 0–31 take Quarters[0] or [2] and columns 32–63 take [1] or [3]; with an odd
// size the middle column or row goes to the right or lower side.
QImage quarters(int width = 64, int height = 48)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, Quarters[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)]);
    return image;
}

// Writes the image through a QBuffer into a byte array, so test data is made without touching the
// disk.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray garbage(int size)
{
    // The generator is seeded with the size, so the same length gives the same bytes on every run.
    QRandomGenerator random(size);
    QByteArray bytes(size, '\0');
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// Compares red, green and blue each within the tolerance; alpha is ignored.
bool near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

// m_dir lives as long as the test object, so every slot shares one folder, and rows that reuse a
// name such as "cut.bmp" overwrite the previous file.
class tst_PictureFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString file(const QString& name, const QByteArray& bytes) const
    {
        const QString p = path(name);
        // qFatal ends the whole run rather than failing one row, because no later check means
        // anything without the file.
        if (!writeBytes(p, bytes))
            qFatal("cannot write %s", qPrintable(p));
        return p;
    }

    // Files the dialog lists in a folder under its current filter, by name.
    static QStringList listedFiles(const QFileDialog& dialog, const QString& folder)
    {
        // Needs the non-native dialog, whose view keeps a QFileSystemModel child. The model may
        // still be empty when this runs, which is why callers poll with TRY_COMPARE.
        const auto* model = dialog.findChild<QFileSystemModel*>();
        const QModelIndex root = model->index(folder);
        QStringList names;
        for (int row = 0; row < model->rowCount(root); ++row)
            names << model->index(row, 0, root).data().toString();
        names.sort();
        return names;
    }

private slots:
    // Columns are the name passed to save, the path save should return, the file's leading bytes
    // and whether pixels must match exactly. The rows show that bmp, jpg, jpeg and png keep the
    // name in any letter case and pick the format. Any other ending, or none, gets ".bmp" appended
    // and BMP written.
    void saveAndLoadAgain_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<bool>("lossless");
        const QByteArray bmp("BM"), jpeg("\xFF\xD8\xFF", 3), png("\x89PNG", 4);
        QTest::newRow("bmp") << "a.bmp"
                             << "a.bmp" << bmp << true;
        QTest::newRow("BMP") << "b.BMP"
                             << "b.BMP" << bmp << true;
        QTest::newRow("jpg") << "c.jpg"
                             << "c.jpg" << jpeg << false;
        QTest::newRow("JpEg") << "d.JpEg"
                              << "d.JpEg" << jpeg << false;
        QTest::newRow("png") << "e.png"
                             << "e.png" << png << true;
        QTest::newRow("Png") << "f.Png"
                             << "f.Png" << png << true;
        QTest::newRow("no extension") << "cover"
                                      << "cover.bmp" << bmp << true;
        QTest::newRow("gif") << "g.gif"
                             << "g.gif.bmp" << bmp << true;
        QTest::newRow("other extension") << "h.txt"
                                         << "h.txt.bmp" << bmp << true;
        QTest::newRow("extension not at the end") << "i.jpg.old"
                                                  << "i.jpg.old.bmp" << bmp << true;
        QTest::newRow("ending without a dot") << "xjpg"
                                              << "xjpg.bmp" << bmp << true;
    }

    void saveAndLoadAgain()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        QFETCH(QByteArray, signature);
        QFETCH(bool, lossless);
        const QImage picture = quarters();

        // save returns the path it actually wrote, which differs from the one given when ".bmp"
        // was appended.
        QCOMPARE(PictureFile::save(picture, path(name)), path(written));
        QFile f(path(written));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The leading bytes show which format was written, whatever the extension says.
        QCOMPARE(f.read(signature.size()), signature);

        const QImage loaded = PictureFile::load(path(written));
        QCOMPARE(loaded.format(), QImage::Format_RGB32);
        QCOMPARE(loaded.size(), picture.size());
        // BMP and PNG round-trip exactly; JPEG is lossy, so only each quarter's centre is checked,
        // within 8 levels.
        if (lossless) {
            QCOMPARE(loaded, picture);
        } else {
            for (int q = 0; q < 4; ++q) {
                // With the default 64×48 picture, quarter q = 3 gives the centre (48, 36).
                const QPoint centre((q % 2) * 32 + 16, (q / 2) * 24 + 12);
                QVERIFY2(near(loaded.pixel(centre), Quarters[q], 8), qPrintable(QString::number(q)));
            }
        }
    }

    void saveReplacesAnExistingFile()
    {
        // The old content is 100000 bytes that are not a picture, so a load that matches shows the
        // new picture replaced it.
        const QString target = file(QStringLiteral("old.png"), QByteArray(100000, 'o'));
        PictureFile::save(quarters(4, 4), target);
        QCOMPARE(PictureFile::load(target), quarters(4, 4));
    }

    void saveFailures()
    {
        const QString missingFolder = path(QStringLiteral("no such folder/cover.jpg"));
        // A missing folder gives error 76, and save must not create the folder.
        QCOMPARE(errorOf([&] { PictureFile::save(quarters(), missingFolder); }), 76);
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("no such folder"))));

        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("taken.bmp")));
        // A folder standing where the file should go gives error 75, and the folder is left in
        // place.
        QCOMPARE(errorOf([&] { PictureFile::save(quarters(), path(QStringLiteral("taken.bmp"))); }), 75);
        QVERIFY(QFileInfo(path(QStringLiteral("taken.bmp"))).isDir());

        // A null image also gives 75 and leaves no file behind.
        QCOMPARE(errorOf([&] { PictureFile::save(QImage(), path(QStringLiteral("empty.png"))); }), 75);
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("empty.png"))));
    }

    void formatComesFromContent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // At 40×32 each quarter is 20×16, so (10, 8) lies in Quarters[0] and (30, 24) in
        // Quarters[3].
        const QImage picture = quarters(40, 32);
        QTest::newRow("png named .jpg") << "png.jpg" << encoded(picture, "PNG");
        QTest::newRow("bmp named .gif") << "bmp.gif" << encoded(picture, "BMP");
        QTest::newRow("jpeg named .bmp") << "jpeg.bmp" << encoded(picture, "JPG");
        QTest::newRow("png named .wmf") << "png.wmf" << encoded(picture, "PNG");
        // The same quarter layout as quarters(), written as palette indices for the GIF.
        QByteArray indexes;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 40; ++x)
                indexes.append(char((y < 16 ? 0 : 2) + (x < 20 ? 0 : 1)));
        QTest::newRow("gif named .png")
            << "gif.png"
            << gifPicture(40, 32, QList<QRgb>(std::begin(Quarters), std::end(Quarters)), indexes);
    }

    void formatComesFromContent()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QImage loaded = PictureFile::load(file(name, bytes));
        QCOMPARE(loaded.size(), QSize(40, 32));
        QCOMPARE(loaded.format(), QImage::Format_RGB32);
        QVERIFY(near(loaded.pixel(10, 8), Quarters[0], 8));
        QVERIFY(near(loaded.pixel(30, 24), Quarters[3], 8));
    }

    void picturesBecomeOpaque_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QRgb>>("expected"); // the top row, left to right
        const QRgb white = qRgb(255, 255, 255);

        // The trailing 1 marks palette entry 1 as transparent, and that pixel is expected to come
        // back white.
        QTest::newRow("gif with a transparent colour")
            << gifPicture(3, 1, {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)}, QByteArray("\0\1\2", 3),
                          1)
            << QList<QRgb>{qRgb(255, 0, 0), white, qRgb(0, 0, 255)};

        QImage alpha(3, 1, QImage::Format_ARGB32);
        alpha.setPixel(0, 0, qRgba(0, 0, 255, 255));
        alpha.setPixel(1, 0, qRgba(255, 0, 0, 0));
        // Half-transparent black over white gives 255 − 128 = 127 per channel; the fully
        // transparent red pixel becomes plain white, so its colour is dropped.
        alpha.setPixel(2, 0, qRgba(0, 0, 0, 128));
        QTest::newRow("png with alpha")
            << encoded(alpha, "PNG") << QList<QRgb>{qRgb(0, 0, 255), white, qRgb(127, 127, 127)};

        QImage grey(3, 1, QImage::Format_Grayscale8);
        grey.fill(100);
        QTest::newRow("grey jpeg") << encoded(grey, "JPG")
                                   << QList<QRgb>{qRgb(100, 100, 100), qRgb(100, 100, 100),
                                                  qRgb(100, 100, 100)};

        QImage indexed(3, 1, QImage::Format_Indexed8);
        indexed.setColorTable({qRgb(1, 2, 3), qRgb(200, 100, 50)});
        indexed.setPixel(0, 0, 1);
        indexed.setPixel(1, 0, 0);
        indexed.setPixel(2, 0, 1);
        // Indexed pixels must come back as their palette colours, not as the indices.
        QTest::newRow("8-bit bmp") << encoded(indexed, "BMP")
                                   << QList<QRgb>{qRgb(200, 100, 50), qRgb(1, 2, 3), qRgb(200, 100, 50)};
    }

    void picturesBecomeOpaque()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QRgb>, expected);
        // The name has no extension, so only the content can decide the format.
        const QImage loaded = PictureFile::load(file(QStringLiteral("picture"), bytes));
        QCOMPARE(loaded.format(), QImage::Format_RGB32);
        QCOMPARE(loaded.width(), expected.size());
        for (int x = 0; x < expected.size(); ++x)
            QVERIFY2(near(loaded.pixel(x, 0), expected.at(x), 2),
                     qPrintable(QStringLiteral("x=%1: %2").arg(x).arg(loaded.pixel(x, 0), 8, 16)));
    }

    // Every row here must fail with error 481 "Invalid picture", whether the file is empty,
    // random, cut short, claims a huge size or uses an unreadable variant.
    void invalidPictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        const QImage picture = quarters();
        const QByteArray bmp = encoded(picture, "BMP");
        const QByteArray jpeg = encoded(picture, "JPG");
        const QByteArray png = encoded(picture, "PNG");
        QByteArray indexes(64 * 48, '\0');
        for (int i = 0; i < indexes.size(); ++i)
            indexes[i] = char(i % 4);
        const QByteArray gif =
            gifPicture(64, 48, QList<QRgb>(std::begin(Quarters), std::end(Quarters)), indexes);
        const QByteArray wmf = placeableWmf(1440, 720, 1440);

        // Empty and random files are tried under each extension load() accepts.
        for (const char* ext : {"bmp", "jpg", "gif", "png", "wmf"}) {
            QTest::addRow("empty .%s", ext) << QStringLiteral("empty.") + ext << QByteArray();
            QTest::addRow("garbage .%s", ext) << QStringLiteral("garbage.") + ext << garbage(5000);
        }
        const struct {
            const char* format;
            QByteArray bytes;
        } whole[] = {{"bmp", bmp}, {"jpg", jpeg}, {"png", png}, {"gif", gif}, {"wmf", wmf}};
        for (const auto& w : whole) {
            QTest::addRow("%s cut after 30 bytes", w.format)
                << QStringLiteral("cut.") + w.format << w.bytes.left(30);
            QTest::addRow("%s cut in half", w.format)
                << QStringLiteral("cut.") + w.format << w.bytes.left(w.bytes.size() / 2);
        }
        QTest::newRow("bmp short of one byte") << "cut.bmp" << bmp.chopped(1);
        QTest::newRow("jpeg without its last 10 bytes") << "cut.jpg" << jpeg.chopped(10);
        QTest::newRow("gif without its last block") << "cut.gif" << gif.chopped(2);

        QTest::newRow("bmp header claiming 70000 x 70000") << "huge.bmp" << bmpHeader(70000, 70000, 24);
        QByteArray hugeJpeg = jpeg;
        // Finds the baseline frame marker. Offset 5 skips the two marker bytes, two length bytes
        // and one precision byte, landing on the two-byte height and width, which are set to 65535
        // each.
        const int frame = hugeJpeg.indexOf(QByteArray("\xFF\xC0", 2));
        hugeJpeg.replace(frame + 5, 4, QByteArray(4, '\xFF'));
        QTest::newRow("jpeg header claiming 65535 x 65535") << "huge.jpg" << hugeJpeg;
        QByteArray hugeGif = gif;
        // Bytes 6–9 of a GIF are the screen width and height, little-endian; all 0xFF makes both
        // 65535.
        hugeGif.replace(6, 4, QByteArray(4, '\xFF'));
        QTest::newRow("gif header claiming 65535 x 65535") << "huge.gif" << hugeGif;
        // The header claims PNG colour type 5, which the format does not define. The original
        // chunks after its 8-byte signature and 25-byte IHDR chunk (33 bytes) are kept.
        QTest::newRow("png of colour type 5") << "odd.png" << pngHeader(10, 10, 8, 5) + png.mid(33);
        // A PCX header: a picture format, but one that no installed plugin reads.
        QTest::newRow("a format no plugin reads") << "other.bmp" << QByteArray("\x0A\x05\x01\x08", 4) + QByteArray(124, '\0');
        // Keeps the 22-byte placeable header and only part of what follows it.
        QTest::newRow("metafile header only") << "short.wmf" << wmf.left(40);
        // 30000 units at 1 per inch is 30000 inches, which at 96 pixels an inch is 2,880,000
        // pixels a side.
        QTest::newRow("metafile of 30000 inches") << "huge.wmf" << placeableWmf(30000, 30000, 1);
        // Dropping the 22-byte placeable header removes the signature, and the .bmp name gives no
        // hint either.
        QTest::newRow("metafile without signature or extension") << "plain.bmp" << wmf.mid(22);
    }

    void invalidPictures()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString p = file(name, bytes);
        // Only RuntimeError is caught; any other exception escapes and fails the test.
        try {
            PictureFile::load(p);
            QFAIL("loaded");
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number, 481);
            QCOMPARE(e.description, QStringLiteral("Invalid picture"));
        }
    }

    void unreadableNames()
    {
        try {
            PictureFile::load(path(QStringLiteral("missing.jpg")));
            QFAIL("loaded");
        } catch (const RuntimeError& e) {
            // A missing file gives 53 "File not found".
            QCOMPARE(e.number, 53);
            QCOMPARE(e.description, QStringLiteral("File not found"));
        }
        // Qt's reader would go on to try the name with a picture extension added.
        file(QStringLiteral("cover.png"), encoded(quarters(), "PNG"));
        // Loading "cover" must not find "cover.png" beside it.
        QCOMPARE(errorOf([&] { PictureFile::load(path(QStringLiteral("cover"))); }), 53);

        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder.jpg")));
        // A folder with a picture's name gives 75, not 53.
        QCOMPARE(errorOf([&] { PictureFile::load(path(QStringLiteral("folder.jpg"))); }), 75);
    }

    void hundredMegapixels()
    {
        // A 24-bit bitmap of 10000 x 10000, left sparse on disk: black but for two marked pixels.
        const int side = 10000;
        // 10000 × 3 = 30000 bytes a row, already a multiple of 4, so rows need no padding. The
        // file is 54 + 30000 · 10000 = 300,000,054 bytes.
        const qint64 stride = side * 3;
        const QString p = path(QStringLiteral("scan.bmp"));
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bmpHeader(side, side, 24));
        QVERIFY(f.resize(54 + stride * side));
        // BMP stores blue, green, red, so 10 20 30 reads as qRgb(0x30, 0x20, 0x10). Sitting first
        // in the pixel data, it is the bottom-left pixel (0, side − 1).
        f.write("\x10\x20\x30", 3); // first stored row is the bottom one
        // The last three bytes of the last stored row are the top-right pixel (side − 1, 0).
        QVERIFY(f.seek(54 + stride * (side - 1) + (side - 1) * 3));
        f.write("\x40\x50\x60", 3);
        f.close();

        const QImage loaded = PictureFile::load(p);
        QCOMPARE(loaded.size(), QSize(side, side));
        QCOMPARE(loaded.format(), QImage::Format_RGB32);
        QCOMPARE(loaded.pixel(0, side - 1), qRgb(0x30, 0x20, 0x10));
        QCOMPARE(loaded.pixel(side - 1, 0), qRgb(0x60, 0x50, 0x40));
        QCOMPARE(loaded.pixel(side / 2, side / 2), qRgb(0, 0, 0));
        // The shared folder outlives this slot, so the 300 MB file is removed straight away.
        QFile::remove(p);
    }

    void metafiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        // Header extent / units per inch, at 96 pixels to the inch.
        QTest::newRow("1 x 0.5 inch in twips") << "a.wmf" << placeableWmf(1440, 720, 1440) << QSize(96, 48);
        QTest::newRow("2 x 1 inch at 576 per inch")
            << "b.WMF" << placeableWmf(1152, 576, 576) << QSize(192, 96);
        QTest::newRow("3 x 2 inch at 100 per inch")
            << "c.wmf" << placeableWmf(300, 200, 100) << QSize(288, 192);
        // The placeable signature alone identifies a metafile, even under a .bmp name.
        QTest::newRow("known by its signature alone")
            << "d.bmp" << placeableWmf(1440, 720, 1440) << QSize(96, 48);
    }

    void metafiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        const QImage loaded = PictureFile::load(file(name, bytes));
        QCOMPARE(loaded.format(), QImage::Format_RGB32);
        QCOMPARE(loaded.size(), size);
        const int w = size.width(), h = size.height();
        // The drawing is red on the left half and blue on the right; the bottom-right corner
        // checks that it reaches the picture's edge.
        QCOMPARE(loaded.pixel(w / 4, h / 2), qRgb(255, 0, 0));
        QCOMPARE(loaded.pixel(w * 3 / 4, h / 2), qRgb(0, 0, 255));
        QCOMPARE(loaded.pixel(w - 1, h - 1), qRgb(0, 0, 255));
    }

    void metafileWithoutPlaceableHeader()
    {
        // Without the header's extent the size is ImageMagick's guess; only the drawing is checked.
        const QImage loaded =
            PictureFile::load(file(QStringLiteral("plain.wmf"), placeableWmf(1440, 720, 1440).mid(22)));
        QCOMPARE(loaded.format(), QImage::Format_RGB32);
        QVERIFY(!loaded.isNull());
        QCOMPARE(loaded.pixel(loaded.width() / 4, loaded.height() / 2), qRgb(255, 0, 0));
        QCOMPARE(loaded.pixel(loaded.width() * 3 / 4, loaded.height() / 2), qRgb(0, 0, 255));
    }

    // The names a dropped file is taken by: every format load() reads, and nothing else.
    void readableNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("bmp") << "/x/a.bmp" << true;
        QTest::newRow("GIF") << "/x/a.GIF" << true;
        QTest::newRow("JPG") << "/x/a.JPG" << true;
        QTest::newRow("jpeg") << "/x/a.jpeg" << true;
        QTest::newRow("JpEg") << "/x/a.JpEg" << true;
        QTest::newRow("wmf") << "a.wmf" << true;
        QTest::newRow("png") << "/x/a.png" << true;
        QTest::newRow("jpe") << "/x/a.jpe" << false;
        QTest::newRow("extension in the middle") << "/x/a.jpg.txt" << false;
        QTest::newRow("no dot") << "/x/ajpg" << false;
        // Only the last name's extension counts, not a folder's.
        QTest::newRow("folder with extension") << "/x.jpg/a" << false;
    }

    void readableNames()
    {
        QFETCH(QString, name);
        // QTEST compares the result with the row's "accepted" column.
        QTEST(PictureFile::isReadableName(name), "accepted");
    }

    void infoLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("line");
        // The line reads width "x" height, two spaces, then the bit depth.
        QTest::newRow("bmp") << bmpHeader(1024, 768, 24) << "1024x768  24bit";
        // The flags' low three bits, 7, give 7 + 1 = 8 bits.
        QTest::newRow("gif") << gifHeader(65535, 7, 0xF7) << "65535x7  8bit";
        // An unrecognised header gives zeros rather than an error.
        QTest::newRow("unknown") << QByteArray("?") << "0x0  0bit";
    }

    void infoLine()
    {
        QFETCH(QByteArray, bytes);
        CImageInfo info;
        info.ReadImageInfo(file(QStringLiteral("info"), bytes));
        QTEST(PictureFile::infoLine(info), "line");
    }

    void openFilterShowsPicturesInAnyCase()
    {
        QTemporaryDir dir;
        const QStringList shown{"a.bmp", "b.JPG", "c.jpeg", "d.Gif", "e.WMF", "f.jPeG"};
        for (const QString& name : shown + QStringList{"g.png", "h.txt", "bmp", "i.jpg.txt"})
            writeBytes(dir.filePath(name), "x");

        QFileDialog dialog(nullptr, QString(), dir.path());
        // The non-native dialog is needed so its combo box and file model can be found as
        // children.
        dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
        dialog.setNameFilter(PictureFile::openFilter());
        const auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        // The open filter is a single entry that shows bmp, jpg, jpeg, gif and wmf in any letter
        // case. A png, an extension in the middle of a name and a bare "bmp" stay hidden.
        QCOMPARE(types->count(), 1);
        QCOMPARE(types->itemText(0), QStringLiteral("Covers\\Labels (*.bmp,*.jpg,*.jpeg,*.gif,*.wmf)"));
        // The file model fills in the background, so the list is polled until it matches.
        TRY_COMPARE(listedFiles(dialog, dir.path()), shown);
    }

    void saveFilterShowsWhatSaveWrites()
    {
        QTemporaryDir dir;
        const QStringList kept{"a.bmp", "b.jpg", "c.jpeg", "d.png"};
        // Each file is written by save itself, so the filters are checked against what save
        // produces.
        for (const QString& name : kept)
            QCOMPARE(PictureFile::save(quarters(4, 4), dir.filePath(name)), dir.filePath(name));
        // A GIF is present to show that no save entry lists it.
        writeBytes(dir.filePath(QStringLiteral("e.gif")), "x");

        QFileDialog dialog(nullptr, QString(), dir.path());
        dialog.setOptions(QFileDialog::DontUseNativeDialog);
        const QStringList entries = PictureFile::saveFilter().split(QStringLiteral(";;"));
        dialog.setNameFilters(entries);
        // The save filter has three entries, BMP, JPEG and PNG in that order, and each lists only
        // its own files.
        QCOMPARE(entries.size(), 3);
        dialog.selectNameFilter(entries.at(0));
        TRY_COMPARE(listedFiles(dialog, dir.path()), QStringList{"a.bmp"});
        dialog.selectNameFilter(entries.at(1));
        TRY_COMPARE(listedFiles(dialog, dir.path()), (QStringList{"b.jpg", "c.jpeg"}));
        dialog.selectNameFilter(entries.at(2));
        TRY_COMPARE(listedFiles(dialog, dir.path()), QStringList{"d.png"});
    }
};

QTEST_MAIN(tst_PictureFile)
#include "tst_PictureFile.moc"
