/*
 * Checks CImageInfo, which reads a picture file's header and reports a type, a width, a height and
 * a bit depth. Each test writes bytes to one file in a temporary folder and calls ReadImageInfo on
 * it. The rows show type 1 for GIF, 2 for JPEG, 3 for PNG, 4 for BMP and 0 when nothing is
 * recognised. Width and height keep only 16 bits and depth one byte; a depth above 255 raises a
 * RuntimeError numbered 6. Each call clears what the previous call found, even when it fails.
 */
#include "PictureBytes.h"
#include "base/RuntimeError.h"
#include "imaging/CImageInfo.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Encodes the image into memory in the named format with Qt's own writer, so these headers come
// from a real encoder.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage gradient(int width, int height, QImage::Format format)
{
    // Drawn in RGB32 and then converted, so every requested format starts from the same pattern.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return image.convertToFormat(format);
}

QByteArray padTo(int offset, const QByteArray& head = {})
{
    // Pads head with zero bytes up to offset, so whatever is appended next begins exactly at that
    // offset.
    return head + QByteArray(offset - head.size(), '\0');
}

} // namespace

class tst_CImageInfo : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Every call writes to the same path inside the one temporary folder, so each read sees only
    // the latest bytes.
    QString file(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("picture"));
        // A file that cannot be written ends the whole run, since no row could be checked without
        // it.
        if (!writeBytes(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void header_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("depth");

        // Empty and plain-text files give type 0 and all zeros.
        QTest::newRow("empty file") << QByteArray() << 0 << 0 << 0 << 0;
        QTest::newRow("text") << QByteArray("just some words, no picture\r\n") << 0 << 0 << 0 << 0;

        QTest::newRow("bmp written by Qt") << encoded(gradient(640, 480, QImage::Format_RGB32), "BMP") << 4 << 640
                                           << 480 << 24;
        QTest::newRow("bmp 8bit") << bmpHeader(1024, 768, 8) << 4 << 1024 << 768 << 8;
        QTest::newRow("bmp 32bit") << bmpHeader(3, 2, 32) << 4 << 3 << 2 << 32;
        // Only the low 16 bits of the size survive: 70000 becomes 70000 - 65536 = 4464, and a
        // top-down height of -480 becomes 65056.
        QTest::newRow("bmp 70000 wide") << bmpHeader(70000, 10, 24) << 4 << 70000 - 65536 << 10 << 24;
        QTest::newRow("bmp top-down") << bmpHeader(640, -480, 24) << 4 << 640 << 65536 - 480 << 24;
        // The BM signature alone is enough for type 4; size and depth stay 0.
        QTest::newRow("bmp signature only") << QByteArray("BM") << 4 << 0 << 0 << 0;

        QTest::newRow("png written by Qt, rgb") << encoded(gradient(33, 17, QImage::Format_RGB32), "PNG") << 3 << 33
                                                << 17 << 24;
        QTest::newRow("png written by Qt, alpha")
            << encoded(gradient(33, 17, QImage::Format_ARGB32), "PNG") << 3 << 33 << 17 << 32;
        // PNG depth follows the colour type: the bit depth itself for 0, three times it for 2,
        // always 8 for 3, twice it for 4 and four times it for 6. So 85 x 3 = 255 is the largest
        // RGB depth that fits.
        const struct {
            int colourType, bitDepth, depth;
        } pngDepths[] = {{0, 1, 1},  {0, 8, 8},   {0, 16, 16}, {2, 8, 24}, {2, 16, 48}, {2, 85, 255}, {3, 1, 8},
                         {3, 8, 8},  {3, 200, 8}, {4, 8, 16},  {4, 127, 254}, {6, 8, 32}, {6, 16, 64}, {6, 63, 252}};
        for (const auto& c : pngDepths)
            QTest::addRow("png colour type %d, bit depth %d", c.colourType, c.bitDepth)
                << pngHeader(300, 200, quint8(c.bitDepth), quint8(c.colourType)) << 3 << 300 << 200 << c.depth;
        // Only the low halves are kept, so 0x00012345 gives 0x2345 and 0x8001ABCD gives 0xABCD.
        QTest::newRow("png uses low halves of width and height")
            << pngHeader(0x00012345, 0x8001ABCD, 8, 2) << 3 << 0x2345 << 0xABCD << 24;
        // Colour types 1 and 5 are not accepted as PNG, so nothing is reported.
        QTest::newRow("png colour type 1") << pngHeader(300, 200, 8, 1) << 0 << 0 << 0 << 0;
        QTest::newRow("png colour type 5") << pngHeader(300, 200, 8, 5) << 0 << 0 << 0 << 0;
        // After the PNG is rejected, the reader still finds a JPEG start further on and reports
        // that picture instead.
        QTest::newRow("png colour type 5 hiding a jpeg")
            << pngHeader(300, 200, 8, 5) + QByteArray(100, 'x') + jpegStart + jpegFrame(0xC0, 20, 30, 3) << 2 << 30
            << 20 << 24;

        // GIF depth is the low three bits of the flags plus one: F7 gives 8, 80 gives 1 and 05
        // gives 6. A file that ends after its signature reads as flags 0 with size 0.
        QTest::newRow("gif flags F7") << gifHeader(0x1234, 0x0102, 0xF7) << 1 << 0x1234 << 0x0102 << 8;
        QTest::newRow("gif flags 80") << gifHeader(10, 20, 0x80) << 1 << 10 << 20 << 1;
        QTest::newRow("gif high bytes") << gifHeader(0xFFFF, 0x8000, 0x05) << 1 << 65535 << 32768 << 6;
        QTest::newRow("gif of six bytes") << QByteArray("GIF89a") << 1 << 0 << 0 << 1;

        QTest::newRow("jpeg written by Qt, rgb") << encoded(gradient(321, 123, QImage::Format_RGB32), "JPG") << 2
                                                 << 321 << 123 << 24;
        QTest::newRow("jpeg written by Qt, grey") << encoded(gradient(77, 55, QImage::Format_Grayscale8), "JPG")
                                                  << 2 << 77 << 55 << 8;
        // JPEG depth is eight bits per component, so four components give 32 and 31 give 248. The
        // frame stores height before width, which is why the expected columns are swapped.
        QTest::newRow("jpeg cmyk") << jpegStart + jpegSegment(0xEE, "Adobe\0\0\0\0\0\0\2") + jpegFrame(0xC0, 480, 640, 4)
                                   << 2 << 640 << 480 << 32;
        QTest::newRow("jpeg progressive")
            << jpegStart + jpegSegment(0xE0, QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14))
                   + jpegSegment(0xDB, QByteArray(65, '\1')) + jpegFrame(0xC2, 0x1234, 0x0ABC, 3)
            << 2 << 0x0ABC << 0x1234 << 24;
        QTest::newRow("jpeg 31 components") << jpegStart + jpegFrame(0xC0, 1, 2, 31) << 2 << 2 << 1 << 248;
        // Every marker from C0 to CF is read as a frame except C4, C8 and CC. Those three are
        // stepped over like ordinary segments, so the real 200 x 100 frame behind them is found.
        for (int code = 0xC0; code <= 0xCF; ++code) {
            // A segment whose payload reads like a 7x7 grey frame comes first; a real frame follows.
            const QByteArray decoy = jpegFrame(quint8(code), 7, 7, 1);
            const QByteArray bytes = jpegStart + decoy + jpegFrame(0xC0, 100, 200, 3);
            if (code == 0xC4 || code == 0xC8 || code == 0xCC)
                QTest::addRow("jpeg marker %X is skipped", code) << bytes << 2 << 200 << 100 << 24;
            else
                QTest::addRow("jpeg frame %X", code) << bytes << 2 << 7 << 7 << 8;
        }
        // The start marker is searched for, so any bytes before it are passed over.
        QTest::newRow("jpeg after leading bytes")
            << QByteArray(1000, 'A') + encoded(gradient(40, 30, QImage::Format_RGB32), "JPG") << 2 << 40 << 30 << 24;
        // FF D8 not followed by FF does not count as a start, and the search moves on to the real
        // one.
        QTest::newRow("jpeg after a start marker not followed by FF")
            << QByteArray("\xFF\xD8\x00 xx", 5) + jpegStart + jpegFrame(0xC0, 5, 6, 3) << 2 << 6 << 5 << 24;
        // Extra FF fill bytes before a marker are stepped over.
        QTest::newRow("jpeg fill bytes") << jpegStart + QByteArray(5, '\xFF') + jpegFrame(0xC1, 9, 8, 1) << 2 << 8
                                         << 9 << 8;
        // After FF 00 or FF D9 the reader moves on by two bytes and reads the next marker from
        // there.
        QTest::newRow("jpeg stuffed FF 00 skips two bytes")
            << jpegStart + QByteArray("\xFF\x00\x00\x02", 4) + jpegFrame(0xC0, 3, 4, 3) << 2 << 4 << 3 << 24;
        QTest::newRow("jpeg FF D9 skips two bytes")
            << jpegStart + QByteArray("\xFF\xD9\x00\x02", 4) + jpegFrame(0xC0, 3, 4, 3) << 2 << 4 << 3 << 24;
        // A long run of FF bytes with no frame gives nothing.
        QTest::newRow("jpeg run of FF") << jpegStart + QByteArray(70000, '\xFF') << 0 << 0 << 0 << 0;
        QTest::newRow("jpeg cut before its frame")
            << encoded(gradient(40, 30, QImage::Format_RGB32), "JPG").left(20) << 0 << 0 << 0 << 0;
        // A frame marker cut short still sets type 2 but leaves size and depth at 0.
        QTest::newRow("jpeg cut inside its frame") << jpegStart + QByteArray("\xFF\xC0\x00", 3) << 2 << 0 << 0 << 0;
        // A segment whose length reaches past the header hides the frame after it, so nothing at
        // all is reported.
        QTest::newRow("jpeg segment reaching past the header")
            << jpegStart + jpegSegment(0xE1, QByteArray(65533, 'e')) + jpegFrame(0xC0, 3, 4, 3) << 0 << 0 << 0 << 0;

        // Limits of the searches: the start marker's FF D8 FF below 65523, the frame's FF below 65525.
        QTest::newRow("jpeg start at 65522") << padTo(65522) + jpegStart + jpegFrame(0xC0, 0x0102, 0x0304, 3) << 2
                                             << 0x0304 << 0x0102 << 24;
        QTest::newRow("jpeg start at 65523") << padTo(65523) + jpegStart + jpegFrame(0xC0, 0x0102, 0x0304, 3) << 0
                                             << 0 << 0 << 0;
        // The JFIF segment comes before the padding so the start marker is found, leaving only the
        // frame's offset to vary.
        const QByteArray app0 = jpegStart + jpegSegment(0xE0, "JFIF");
        QTest::newRow("jpeg frame at 65524") << padTo(65524, app0) + jpegFrame(0xC0, 11, 12, 1) << 2 << 12 << 11
                                             << 8;
        QTest::newRow("jpeg frame at 65525") << padTo(65525, app0) + jpegFrame(0xC0, 11, 12, 1) << 0 << 0 << 0
                                             << 0;
    }

    // QTEST compares each value with the current row's column of the same name.
    void header()
    {
        QFETCH(QByteArray, bytes);
        CImageInfo info;
        info.ReadImageInfo(file(bytes));
        QTEST(int(info.ImageType()), "type");
        QTEST(int(info.Width()), "width");
        QTEST(int(info.Height()), "height");
        QTEST(int(info.Depth()), "depth");
    }

    void depthOverflow_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // A png's size is read after its depth, a jpeg's before.
        QTest::newRow("png rgb, bit depth 86") << pngHeader(300, 200, 86, 2) << 3 << 0 << 0;
        QTest::newRow("png grey+alpha, bit depth 128") << pngHeader(300, 200, 128, 4) << 3 << 0 << 0;
        QTest::newRow("png rgba, bit depth 64") << pngHeader(300, 200, 64, 6) << 3 << 0 << 0;
        // 32 components need 256 bits, one more than a byte holds; the JPEG size is already stored
        // by then, so width and height stay set.
        QTest::newRow("jpeg of 32 components") << jpegStart + jpegFrame(0xC0, 40, 50, 32) << 2 << 50 << 40;
        QTest::newRow("jpeg of 255 components") << jpegStart + jpegFrame(0xC0, 40, 50, 255) << 2 << 50 << 40;
    }

    void depthOverflow()
    {
        QFETCH(QByteArray, bytes);
        CImageInfo info;
        try {
            info.ReadImageInfo(file(bytes));
            QFAIL("no overflow error");
        } catch (const RuntimeError& e) {
            // The error carries number 6 and the description Overflow, and the depth is left at 0.
            QCOMPARE(e.number, 6);
            QCOMPARE(e.description, QStringLiteral("Overflow"));
        }
        QTEST(int(info.ImageType()), "type");
        QTEST(int(info.Width()), "width");
        QTEST(int(info.Height()), "height");
        QCOMPARE(int(info.Depth()), 0);
    }

    void laterCallsReplaceEverything()
    {
        CImageInfo info;
        info.ReadImageInfo(file(bmpHeader(640, 480, 24)));
        // A GIF read after a BMP replaces all four values.
        info.ReadImageInfo(file(gifHeader(10, 20, 0x80)));
        QCOMPARE(info.ImageType(), 1);
        QCOMPARE(info.Width(), 10);
        QCOMPARE(info.Height(), 20);
        QCOMPARE(int(info.Depth()), 1);

        // A file with no known header clears every value back to 0.
        info.ReadImageInfo(file("nothing to see"));
        QCOMPARE(info.ImageType(), 0);
        QCOMPARE(info.Width(), 0);
        QCOMPARE(info.Height(), 0);
        QCOMPARE(int(info.Depth()), 0);

        // A JPEG of 40 components overflows the depth. The next read must still work normally,
        // here a palette PNG that gives depth 8.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, info.ReadImageInfo(file(jpegStart + jpegFrame(0xC0, 1, 2, 40))));
        info.ReadImageInfo(file(pngHeader(7, 5, 1, 3)));
        QCOMPARE(info.ImageType(), 3);
        QCOMPARE(info.Width(), 7);
        QCOMPARE(info.Height(), 5);
        QCOMPARE(int(info.Depth()), 8);
    }

    void unreadableNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("error");
        // A file that does not exist raises error 53, and a folder raises 75.
        QTest::newRow("missing file") << QStringLiteral("missing.jpg") << 53;
        QTest::newRow("folder") << QStringLiteral("folder.bmp") << 75;
    }

    void unreadableNames()
    {
        QFETCH(QString, name);
        // mkpath also succeeds when the folder already exists, so every row can call it.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder.bmp")));
        const QString path = m_dir.filePath(name);
        const bool existed = QFileInfo::exists(path);
        CImageInfo info;
        // A successful read comes first, so the test can see the failed read clear its values.
        info.ReadImageInfo(file(bmpHeader(640, 480, 24)));
        try {
            info.ReadImageInfo(path);
            QFAIL("no error");
        } catch (const RuntimeError& e) {
            QTEST(e.number, "error");
        }
        // The failed read must neither create nor remove anything at that path.
        QCOMPARE(QFileInfo::exists(path), existed);
        QCOMPARE(info.ImageType(), 0);
        QCOMPARE(info.Width(), 0);
    }
};

// Runs with a core application object and no GUI.
QTEST_GUILESS_MAIN(tst_CImageInfo)
#include "tst_CImageInfo.moc"
