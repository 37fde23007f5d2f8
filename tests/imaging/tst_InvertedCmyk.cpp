/*
 * Checks that InvertedCmyk::toRgb32 turns four stored bytes per pixel into one opaque RGB value.
 * The data function builds one pixel for each row along with the colour it should give. The test
 * then decodes that pixel between a white pixel and a black one, so a wrong stride or a misplaced
 * read shows up as a wrong neighbour.
 */
#include "imaging/InvertedCmyk.h"

#include <QtTest>

#include <array>

using namespace tessaly;

class tst_InvertedCmyk : public QObject {
    Q_OBJECT

private slots:
    // Stored bytes are 255 minus the ink: 255 is no ink, 0 is full ink.
    void inksBecomeColours_data()
    {
        QTest::addColumn<QByteArray>("cmyk");
        QTest::addColumn<QRgb>("rgb");
        const auto pixel = [](int c, int m, int y, int k) {
            const char bytes[] = {char(c), char(m), char(y), char(k)};
            return QByteArray(bytes, 4);
        };
        QTest::newRow("no ink is white") << pixel(255, 255, 255, 255) << qRgb(255, 255, 255);
        QTest::newRow("full black") << pixel(255, 255, 255, 0) << qRgb(0, 0, 0);
        QTest::newRow("full cyan") << pixel(0, 255, 255, 255) << qRgb(0, 255, 255);
        QTest::newRow("full magenta") << pixel(255, 0, 255, 255) << qRgb(255, 0, 255);
        QTest::newRow("full yellow") << pixel(255, 255, 0, 255) << qRgb(255, 255, 0);
        // The expected values match each stored colour byte times the stored black byte over 255:
        // 255·128/255 = 128, 200·128/255 ≈ 100 and 100·128/255 ≈ 50.
        QTest::newRow("half black darkens every channel") << pixel(255, 200, 100, 128) << qRgb(128, 100, 50);
    }
    void inksBecomeColours()
    {
        QFETCH(QByteArray, cmyk);
        QFETCH(QRgb, rgb);
        // A row of three: the pixel between two others, so each is read at its own place.
        const QByteArray row = QByteArray(4, '\xff') + cmyk + QByteArray(4, '\0');
        std::array<QRgb, 3> out{};
        // Three pixels are decoded from twelve bytes; the count passed is pixels, not bytes.
        InvertedCmyk::toRgb32(reinterpret_cast<const uchar*>(row.constData()), out.data(), 3);
        QCOMPARE(out[0], qRgb(255, 255, 255));
        QCOMPARE(out[1], rgb);
        QCOMPARE(out[2], qRgb(0, 0, 0));
    }
};

QTEST_GUILESS_MAIN(tst_InvertedCmyk)
#include "tst_InvertedCmyk.moc"
