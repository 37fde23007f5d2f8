// A JPEG that is only printed is shrunk to its printed size while it decodes. The result must be
// what decoding whole and scaling smoothly gives: same colours, same places, every size.

#include "EncodedPicture.h"
#include "PictureBytes.h"
#include "Quadrants.h"
#include "imaging/JpegDecoder.h"
#include "imaging/PictureFile.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace tessaly;

namespace {

// Smooth shading, hard edges and grain, as a scanned cover has.
QImage cover(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator grain(7);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = int(grain.bounded(21)) - 10;
            const auto c = [n](double v) { return std::clamp(int(v) + n, 0, 255); };
            row[x] = qRgb(c(255.0 * x / width), c(128 + 100 * std::sin(y / 23.0)), c(255.0 * y / height));
        }
    }
    QPainter painter(&image);
    painter.fillRect(width / 5, height / 4, width / 3, height / 9, Qt::yellow);
    painter.fillRect(width / 2, height / 2, width / 7, height / 3, Qt::black);
    return image;
}

QByteArray jpeg(const QImage& image, bool progressive = false)
{
    return test::encoded(image, "jpeg", progressive, 92);
}

// Qt cannot write CMYK; ImageMagick writes it as Adobe's inverted inks.
QByteArray cmykJpeg(const QImage& image)
{
    return test::converted(test::encoded(image, "png"), {"-colorspace", "CMYK", "-quality", "92"}, "jpg");
}

struct Difference {
    double mean = 0;
    int largest = 0;
};

Difference difference(const QImage& a, const QImage& b)
{
    Difference d;
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            for (int shift : {0, 8, 16}) {
                const int e = std::abs(int((p[x] >> shift) & 255) - int((q[x] >> shift) & 255));
                sum += e;
                d.largest = std::max(d.largest, e);
            }
        }
    }
    d.mean = double(sum) / (3.0 * a.width() * a.height());
    return d;
}

} // namespace

class tst_JpegShrink : public QObject {
    Q_OBJECT
private slots:
    void likeDecodingWholeAndScalingSmoothly_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("meanWithin");
        QTest::addColumn<int>("largestWithin");
        const QImage picture = cover(640, 480);
        const QByteArray colour = jpeg(picture);
        // The same size and exact eighths are the decoder's own pixels, unchanged.
        QTest::newRow("same size") << colour << QSize(640, 480) << 0.0 << 0;
        QTest::newRow("an eighth") << colour << QSize(80, 60) << 1.0 << 40;
        QTest::newRow("a little smaller") << colour << QSize(561, 419) << 0.8 << 48;
        QTest::newRow("less than half") << colour << QSize(203, 151) << 1.0 << 48;
        QTest::newRow("narrower only") << colour << QSize(333, 480) << 0.8 << 48;
        QTest::newRow("lower only") << colour << QSize(640, 77) << 0.8 << 48;
        // Qt's scaling truncates its sums: a few levels apart when hundreds of pixels make one.
        QTest::newRow("a column") << colour << QSize(1, 480) << 1.5 << 4;
        QTest::newRow("grey") << jpeg(picture.convertToFormat(QImage::Format_Grayscale8)) << QSize(301, 277) << 0.8 << 48;
        QTest::newRow("progressive") << jpeg(picture, true) << QSize(333, 250) << 0.8 << 48;
        const QByteArray cmyk = cmykJpeg(picture);
        QVERIFY(cmyk.size() > 1000);
        QTest::newRow("cmyk") << cmyk << QSize(320, 241) << 0.8 << 48;
    }
    void likeDecodingWholeAndScalingSmoothly()
    {
        QFETCH(QByteArray, file);
        QFETCH(QSize, size);
        QFETCH(double, meanWithin);
        QFETCH(int, largestWithin);
        const QImage whole = JpegDecoder::decode(file);
        const QImage shrunk = JpegDecoder::decode(file, size);
        QCOMPARE(shrunk.size(), size);
        QCOMPARE(shrunk.format(), QImage::Format_RGB32);
        const QImage expected = whole.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const Difference d = difference(shrunk, expected);
        QVERIFY2(d.mean <= meanWithin && d.largest <= largestWithin,
                 qPrintable(QStringLiteral("mean %1, largest %2").arg(d.mean).arg(d.largest)));
    }

    // A file of megabytes is read into memory of its own; what decodes is the file as it is.
    void largeFileLoadsAsItsBytesDecode()
    {
        QImage noise(1600, 1200, QImage::Format_RGB32);
        QRandomGenerator random(3);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, random.generate() | 0xff000000u);
        const QByteArray bytes = test::encoded(noise, "jpeg", false, 100);
        QVERIFY(bytes.size() > 3 * 1024 * 1024);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("noise.jpg"));
        QVERIFY(test::writeBytes(path, bytes));
        QCOMPARE(PictureFile::load(path), JpegDecoder::decode(bytes));
        QCOMPARE(PictureFile::load(path, QSize(800, 600)), JpegDecoder::decode(bytes, QSize(800, 600)));
    }

    // One pixel is the average of the whole picture.
    void onePixelIsTheAverage()
    {
        const QByteArray file = jpeg(cover(640, 480));
        const QImage whole = JpegDecoder::decode(file);
        double sum[3] = {};
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x) {
                const QRgb p = whole.pixel(x, y);
                sum[0] += qRed(p);
                sum[1] += qGreen(p);
                sum[2] += qBlue(p);
            }
        const double pixels = double(whole.width()) * whole.height();
        const QRgb one = JpegDecoder::decode(file, QSize(1, 1)).pixel(0, 0);
        QVERIFY(std::abs(qRed(one) - sum[0] / pixels) <= 0.51);
        QVERIFY(std::abs(qGreen(one) - sum[1] / pixels) <= 0.51);
        QVERIFY(std::abs(qBlue(one) - sum[2] / pixels) <= 0.51);
    }

    // Edges land where they belong at an awkward ratio: a quadrant's colour reaches its border and
    // no further, at the same place as in the whole picture scaled.
    void edgesKeepTheirPlace()
    {
        const QImage shrunk = JpegDecoder::decode(jpeg(test::quadrants(1000, 800, Qt::white)), QSize(777, 333));
        // The borders fall at 388.5 and 166.5: the columns and rows beside them are pure.
        const auto red = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; };
        const auto green = [](QRgb p) { return qGreen(p) > 100 && qRed(p) < 60 && qBlue(p) < 60; };
        const auto blue = [](QRgb p) { return qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60; };
        QVERIFY(red(shrunk.pixel(386, 100)) && green(shrunk.pixel(390, 100)));
        QVERIFY(red(shrunk.pixel(100, 164)) && blue(shrunk.pixel(100, 168)));
        QVERIFY(red(shrunk.pixel(0, 0)) && qGray(shrunk.pixel(776, 332)) > 230);
    }
};

QTEST_GUILESS_MAIN(tst_JpegShrink)
#include "tst_JpegShrink.moc"
