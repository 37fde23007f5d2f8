/*
 * Builds damaged, oversized and oddly stored picture files in a temporary folder and checks that
 * PictureFile::load either returns the right picture or throws a RuntimeError with the expected
 * number, while the process's peak resident memory stays bounded. Helpers take intact encodings
 * and then rewrite header fields at fixed offsets, truncate them or pad them with seeded noise.
 * Each data table writes its files through file() into the one temporary folder. loadMeasured
 * wraps every load: it resets the kernel's peak-memory mark first and reads it back from /proc
 * afterwards. The command-line test reuses files that the damaged table wrote, so that table must
 * have run earlier in the same process.
 */
#include "EncodedPicture.h"
#include "PictureBytes.h"
#include "TestSupport.h"
#include "base/RuntimeError.h"
#include "imaging/PictureFile.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <fstream>
#include <unistd.h>

using namespace tessaly;

namespace {

// A picture with detail everywhere, so every part of a file carries pixels.
QImage photo(int width = 480, int height = 320)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb((x * 7 + y) & 255, (y * 5 + x / 3) & 255, ((x ^ y) * 3) & 255);
    }
    return image;
}

qsizetype find(const QByteArray& bytes, const QByteArray& what)
{
    return bytes.indexOf(what);
}

// The JPEG frame header (baseline or progressive) with another declared size.
QByteArray jpegSized(QByteArray jpeg, quint16 width, quint16 height)
{
    // Scans for a 0xFF byte followed by 0xC0 or 0xC2, the baseline and progressive start-of-frame
    // markers. After the two marker bytes come a two-byte length and a one-byte precision, so the
    // height sits at i+5 and the width at i+7, both big-endian. The bound i + 9 < size keeps both
    // words inside the array. When no such marker is found, the result is empty.
    for (qsizetype i = 2; i + 9 < jpeg.size(); ++i) {
        const uchar marker = uchar(jpeg[i + 1]);
        if (uchar(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            qToBigEndian<quint16>(height, jpeg.data() + i + 5);
            qToBigEndian<quint16>(width, jpeg.data() + i + 7);
            return jpeg;
        }
    }
    return {};
}

// PNG's 8-byte signature, the IHDR length and the IHDR type take 16 bytes, so the width is at 16
// and the height at 20, both big-endian.
QByteArray pngSized(QByteArray png, quint32 width, quint32 height)
{
    qToBigEndian<quint32>(width, png.data() + 16);
    qToBigEndian<quint32>(height, png.data() + 20);
    return png; // the header's checksum no longer fits either
}

// The logical screen width and height follow the 6-byte GIF signature as little-endian 16-bit
// words at offsets 6 and 8. The image's own frame descriptor is left unchanged.
QByteArray gifScreen(QByteArray gif, quint16 width, quint16 height)
{
    qToLittleEndian<quint16>(width, gif.data() + 6);
    qToLittleEndian<quint16>(height, gif.data() + 8);
    return gif;
}

// The 14-byte file header and the 4-byte info-header size come first, so the signed width is at 18
// and the height at 22.
QByteArray bmpSized(QByteArray bmp, qint32 width, qint32 height)
{
    qToLittleEndian<qint32>(width, bmp.data() + 18);
    qToLittleEndian<qint32>(height, bmp.data() + 22);
    return bmp;
}

// The RLE stream ends a few rows in: the rest of the picture would be blank.
QByteArray rleEndsEarly(QByteArray bmp)
{
    const qsizetype start = qFromLittleEndian<quint32>(bmp.constData() + 10);
    qsizetype at = start, rows = 0;
    // Walks the stream as two-byte pairs with one byte per pixel. A 0,0 pair ends a row, and 0,2
    // is a move followed by two more bytes. A 0,n pair with n >= 3 is an absolute run of n bytes,
    // padded to an even count. Any other pair is a repeated run with nothing after it. For
    // example, 0,5 skips 5 + 1 = 6 pixel bytes.
    while (at + 1 < bmp.size() && rows < 3) {
        const uchar count = uchar(bmp[at]), value = uchar(bmp[at + 1]);
        at += 2;
        if (count == 0 && value == 0)
            ++rows;
        else if (count == 0 && value >= 3)
            at += value + (value & 1);
        else if (count == 0 && value == 2)
            at += 2;
    }
    // Cuts right after the third row end and appends 0,1, the end-of-bitmap pair, so the stream
    // ends properly but holds far fewer rows than the header declares.
    bmp.truncate(at);
    return bmp.append("\0\1", 2);
}

QByteArray garbage(int size, quint32 seed)
{
    // The same seed always gives the same bytes, so a failing row reproduces.
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// Returns the number on the first /proc/self/status line that starts with field, in bytes; the
// kernel reports these values in kB, hence the factor 1024. The substr skips the separator after
// the name, and stoll skips any further blanks. Returns -1 when no line matches.
qint64 procStatus(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stoll(line.substr(std::strlen(field) + 1)) * 1024;
    return -1;
}

// error stays 0 when the load succeeds; peakGrowth is how far the peak resident size rose above
// the resident size measured before the load.
struct Loaded {
    int error = 0;
    QSize size;
    qint64 peakGrowth = 0;
};

// Loads with the peak resident size reset first, so the growth is this load's alone.
Loaded loadMeasured(const QString& path, const QSize& printSize = {})
{
    // Writing 5 to clear_refs resets VmHWM to the current resident size, so the VmHWM read
    // afterwards is the peak reached during this load.
    std::ofstream("/proc/self/clear_refs") << "5";
    const qint64 before = procStatus("VmRSS:");
    Loaded result;
    try {
        result.size = PictureFile::load(path, printSize).size();
    } catch (const RuntimeError& e) {
        result.error = e.number;
    }
    result.peakGrowth = procStatus("VmHWM:") - before;
    return result;
}

} // namespace

// All files live in m_dir, a member that lasts for the whole run, so a later test function can
// open files that an earlier data function made.
class tst_DamagedPictures : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes bytes under name in the temporary folder and returns the full path. A failed or short
    // write stops the whole run, since every row depends on its file.
    QString file(const QString& name, const QByteArray& bytes) const
    {
        const QString path = m_dir.filePath(name);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void damaged_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("expected"); // 0: loads
        const QByteArray png = test::encoded(photo(), "png");
        const QList<std::pair<const char*, QByteArray>> good = {
            {"jpg", test::encoded(photo(), "jpeg")},
            {"progressive.jpg", test::encoded(photo(), "jpeg", true)},
            {"grey.jpg", test::encoded(photo().convertToFormat(QImage::Format_Grayscale8), "jpeg")},
            {"cmyk.jpg", test::converted(png, {"-colorspace", "CMYK"}, "jpg")},
            {"png", png},
            {"gif", test::converted(png, {}, "gif")},
            {"bmp", test::encoded(photo(), "bmp")},
            {"rle.bmp", test::converted(png, {"-colors", "200", "-compress", "RLE"}, "bmp3")},
        };
        for (const auto& [name, bytes] : good) {
            // At least 1000 bytes makes even the 1% cut hold 10 bytes and keeps the cuts distinct.
            QVERIFY2(bytes.size() > 1000, name);
            QTest::addRow("intact %s", name) << file(QStringLiteral("intact.") + name, bytes) << 0;
            // Cut at many points: every cut loses pixels, so none may load.
            for (int percent : {1, 5, 12, 25, 40, 55, 70, 85, 95, 99}) {
                // Integer division rounds down: for a 20000-byte file, 55% keeps the first 11000
                // bytes.
                const QByteArray cut = bytes.left(bytes.size() * percent / 100);
                QTest::addRow("%s cut at %d%%", name, percent)
                    << file(QStringLiteral("cut%1.").arg(percent) + name, cut) << int(Err::InvalidPicture);
            }
            // The first 64 bytes keep the header. The noise is seeded with the file's size, so
            // each format gets its own repeatable bytes.
            QTest::addRow("%s with garbage after 64 bytes", name)
                << file(QStringLiteral("garbage.") + name, bytes.left(64) + garbage(4000, bytes.size()))
                << int(Err::InvalidPicture);
        }
        // These indices follow the order of good above; reordering that list changes which bytes
        // each case uses.
        const QByteArray jpeg = good[0].second, progressive = good[1].second, gif = good[5].second;
        const QByteArray bmp = good[6].second, rle = good[7].second;
        const auto refused = [&](const char* name, const QByteArray& bytes) {
            // Spaces become underscores in the file name, so "text named.jpg" is stored as
            // text_named.jpg, the name the command-line table asks for.
            QTest::newRow(name) << file(QString::fromLatin1(name).replace(' ', '_'), bytes) << int(Err::InvalidPicture);
        };
        refused("jpeg declaring 60000x60000", jpegSized(jpeg, 60000, 60000));
        refused("progressive jpeg declaring 30000x30000", jpegSized(progressive, 30000, 30000));
        refused("progressive jpeg of 3 KB declaring 9000x9000", jpegSized(progressive, 9000, 9000).left(3000));
        // Declares 480x640 while the scans hold only the 320 rows that were encoded.
        refused("jpeg frame taller than its data", jpegSized(jpeg, 480, 640));
        refused("png declaring 100000x100000", pngSized(png, 100000, 100000));
        refused("png with a broken data checksum", [&] {
            QByteArray b = png;
            const qsizetype idat = find(b, "IDAT");
            // IDAT's data starts 4 bytes after its type, so this flips a byte 36 bytes into the
            // compressed stream and leaves the chunk's checksum stale.
            b[idat + 40] = char(b[idat + 40] ^ 0x55);
            return b;
        }());
        refused("gif screen 16000x16000 of 801 bytes", gifScreen(gif, 16000, 16000).left(801));
        // The 480x320 frame now lies outside a 100x100 screen.
        refused("gif frame outside its screen", gifScreen(gif, 100, 100));
        refused("bmp declaring 40000x40000", bmpSized(bmp, 40000, 40000));
        refused("rle bmp ending after three rows", rleEndsEarly(rle));
        refused("rle bmp of 1 KB declaring 4000x4000", bmpSized(rle, 4000, 4000).left(1024));
        refused("empty file.jpg", {});
        refused("text named.jpg", "This is not a picture at all, just words in a file.\n");
        refused("placeable metafile of noise.wmf", QByteArray("\xD7\xCD\xC6\x9A", 4) + garbage(2000, 7));
        QTest::newRow("png named .jpg loads by content") << file("mislabelled.jpg", png) << 0;
        QTest::newRow("jpeg named .bmp loads by content") << file("mislabelled.bmp", jpeg) << 0;
        QTest::newRow("missing file") << m_dir.filePath("none.jpg") << int(Err::FileNotFound);
    }
    void damaged()
    {
        QFETCH(QString, path);
        QFETCH(int, expected);
        // A JPEG that is only printed is shrunk as it decodes, a path of its own: it refuses the
        // same files.
        const QSize printSize(150, 110);
        const Loaded printed = loadMeasured(path, printSize);
        QCOMPARE(printed.error, expected);
        // Only intact JPEG content takes the shrinking path, so only those rows must come out at
        // exactly printSize; mislabelled.jpg holds PNG bytes.
        if (expected == 0 && path.endsWith(QLatin1String(".jpg")) && !path.contains(QLatin1String("mislabelled")))
            QCOMPARE(printed.size, printSize);
        const Loaded loaded = loadMeasured(path);
        QCOMPARE(loaded.error, expected);
        // Decoder buffers included, a load stays within twice its picture and a little more.
        const qint64 picture = expected == 0 ? qint64(loaded.size.width()) * loaded.size.height() * 4 : 0;
        QVERIFY2(loaded.peakGrowth <= 2 * picture + 64 * 1024 * 1024,
                 qPrintable(QStringLiteral("peak grew by %1 MB").arg(loaded.peakGrowth >> 20)));
    }

    // Files as other programs write them load as the same picture stored the usual way: a top-down
    // bitmap (negative height), and pictures followed by gigabytes of zeros (sparse on disk), of which
    // only what the picture can need is read.
    void unusualFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("twin");
        // 2 x 2, top row red and green, bottom row blue and white; rows of 8 bytes, blue first.
        const QByteArray top("\0\0\xFF\0\xFF\0\0\0", 8), bottom("\xFF\0\0\xFF\xFF\xFF\0\0", 8);
        // A 24-bit header plus two 8-byte rows comes to 70 bytes, which makes the header 54 bytes.
        const QByteArray topDown = test::bmpHeader(2, -2, 24) + top + bottom;
        QCOMPARE(topDown.size(), 70);
        // The same pixels stored the usual way: bottom row first, with a positive height.
        const QString bottomUp = file("bottom-up.bmp", test::bmpHeader(2, 2, 24) + bottom + top);
        QTest::newRow("top-down bmp of 2x2") << file("top-down.bmp", topDown) << bottomUp;
        QByteArray rows;
        const QImage picture = photo(400, 300);
        // 400 pixels of 3 bytes make 1200 bytes per row, already a multiple of 4, so the rows need
        // no padding.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                rows.append(char(qBlue(picture.pixel(x, y)))).append(char(qGreen(picture.pixel(x, y))))
                    .append(char(qRed(picture.pixel(x, y))));
        QTest::newRow("top-down bmp of 400x300")
            << file("top-down-400.bmp", test::bmpHeader(400, -300, 24) + rows)
            << file("bottom-up-400.bmp", test::encoded(picture, "bmp"));

        const QByteArray png = test::encoded(photo(), "png");
        const QList<std::pair<const char*, QByteArray>> pictures = {
            {"jpg", test::encoded(photo(), "jpeg")},
            {"gif", test::converted(png, {}, "gif")},
            {"bmp", test::encoded(photo(), "bmp")},
            {"png", png},
        };
        for (const auto& [name, bytes] : pictures) {
            const QString twin = file(QStringLiteral("plain.") + name, bytes);
            const QString tailed = file(QStringLiteral("tailed.") + name, bytes);
            // Resizing extends the file with zeros; 2 << 30 is 2 GiB beyond the picture.
            QVERIFY(QFile(tailed).resize(bytes.size() + (qint64(2) << 30)));
            QTest::addRow("%s followed by 2 GB of zeros", name) << tailed << twin;
        }
    }
    void unusualFiles()
    {
        QFETCH(QString, path);
        QFETCH(QString, twin);
        // The twin's load is the reference, and the tailed file must match it pixel for pixel.
        const QImage expected = PictureFile::load(twin);
        const Loaded loaded = loadMeasured(path);
        QCOMPARE(loaded.error, 0);
        QCOMPARE(PictureFile::load(path), expected);
        const qint64 picture = qint64(expected.width()) * expected.height() * 4;
        QVERIFY2(loaded.peakGrowth <= 2 * picture + 64 * 1024 * 1024,
                 qPrintable(QStringLiteral("peak grew by %1 MB").arg(loaded.peakGrowth >> 20)));
    }

    // A file of gigabytes named .wmf is refused by its size, never read into memory.
    void hugeMetafileUnread()
    {
        const QString path = m_dir.filePath("huge.wmf");
        {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(QByteArray("\xD7\xCD\xC6\x9A", 4));
            QVERIFY(out.resize(qint64(3) << 30)); // sparse: no disk is used
        }
        const Loaded loaded = loadMeasured(path);
        QCOMPARE(loaded.error, int(Err::InvalidPicture));
        // No picture is expected, so only the fixed 64 MiB allowance applies.
        QVERIFY(loaded.peakGrowth < 64 * 1024 * 1024);
    }

    // The command line gives the same refusal and no page.
    void commandLineRefuses_data()
    {
        QTest::addColumn<QString>("name");
        // Each name is a file the damaged table wrote: either a cut of an intact picture or a
        // refused case with its spaces turned into underscores.
        for (const char* name : {"cut55.jpg", "cut55.progressive.jpg", "cut40.png", "cut70.gif", "cut25.rle.bmp",
                                 "gif_screen_16000x16000_of_801_bytes", "jpeg_frame_taller_than_its_data",
                                 "rle_bmp_ending_after_three_rows", "text_named.jpg"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void commandLineRefuses()
    {
        QFETCH(QString, name);
        // Running this function alone, without damaged_data, fails here because the file is
        // absent.
        QVERIFY2(QFile::exists(m_dir.filePath(name)), "made by the table above");
        // A fresh home for each row keeps one run's settings and output out of the next.
        QTemporaryDir home;
        const QString pdf = home.filePath("out.pdf");
        QProcess program;
        program.start(test::programBinary(), {"--home", home.path(), "--cover", "DVD Normal {0005}", "--slot1",
                                              m_dir.filePath(name), "--pdf", pdf});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        // A refusal must end the program normally with exit code 1, mention 481 on standard error
        // and leave no PDF behind.
        QCOMPARE(program.exitCode(), 1);
        QVERIFY2(program.readAllStandardError().contains("481"), qPrintable(name));
        QVERIFY(!QFile::exists(pdf));
    }
};

QTEST_GUILESS_MAIN(tst_DamagedPictures)
#include "tst_DamagedPictures.moc"
