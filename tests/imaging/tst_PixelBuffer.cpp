/*
 * Tests the two allocators of PixelBuffer. allocate gives a QImage of a set size and format, with
 * its memory either touched on first use or made present at once. allocateBytes gives shared raw
 * memory of a byte count. Each allocator is checked for memory that reaches its last byte and for
 * a null result when the request cannot be met; images are also checked for copies that stop
 * sharing the original's data once changed.
 */
#include "imaging/PixelBuffer.h"

#include <QtTest>

using namespace tessaly;

// Lets the Pages enum travel through QTest's data columns, since QFETCH needs the type registered
// as a metatype.
Q_DECLARE_METATYPE(tessaly::PixelBuffer::Pages)

class tst_PixelBuffer : public QObject {
    Q_OBJECT

private slots:
    // Every row must be reachable at the stride the image reports, the last byte included, and a
    // copy that is changed must not write into the original's memory.
    void rowsAreWholeAndCopiesIndependent_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<PixelBuffer::Pages>("pages");
        const auto onUse = PixelBuffer::Pages::OnFirstUse;
        QTest::newRow("small, ordinary memory") << QSize(31, 17) << QImage::Format_RGB32 << onUse;
        // 6000 x 4000 pixels at 4 bytes each is 96,000,000 bytes in one image.
        QTest::newRow("24 megapixels") << QSize(6000, 4000) << QImage::Format_RGB32 << onUse;
        QTest::newRow("24 megapixels, present at once") << QSize(6000, 4000) << QImage::Format_RGB32
                                                        << PixelBuffer::Pages::Present;
        // 2001 pixels of 3 bytes make 6003 bytes a row, which a 4-byte stride pads to 6004.
        QTest::newRow("odd width, 3-byte pixels: padded rows") << QSize(2001, 1999) << QImage::Format_RGB888 << onUse;
        // 512 pixels of 4 bytes over 1024 rows is 2,097,152 bytes, 2 MiB exactly.
        QTest::newRow("exactly one large page") << QSize(512, 1024) << QImage::Format_RGB32 << onUse;
    }
    void rowsAreWholeAndCopiesIndependent()
    {
        QFETCH(QSize, size);
        QFETCH(QImage::Format, format);
        QFETCH(PixelBuffer::Pages, pages);
        QImage image = PixelBuffer::allocate(size, format, pages);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), size);
        QCOMPARE(image.format(), format);
        // QImage rows are 32-bit aligned, so the stride is a multiple of 4 and never less than
        // width times bytes per pixel.
        QVERIFY(image.bytesPerLine() % 4 == 0);
        QVERIFY(image.bytesPerLine() >= qsizetype(size.width()) * image.depth() / 8);
        image.fill(Qt::red);
        const QRgb red = qRgb(255, 0, 0);
        QCOMPARE(image.pixel(0, 0), red);
        // The last pixel lies at the far end of the buffer, so the memory must run to height times
        // stride.
        QCOMPARE(image.pixel(size.width() - 1, size.height() - 1), red);

        // Assignment shares the data; setPixel on the copy detaches it, so the original's last
        // pixel must still be red.
        QImage copy = image;
        copy.setPixel(size.width() - 1, size.height() - 1, qRgb(0, 0, 255));
        QCOMPARE(image.pixel(size.width() - 1, size.height() - 1), red);
        QCOMPARE(copy.pixel(size.width() - 1, size.height() - 1), qRgb(0, 0, 255));
        // The original stays usable after its copy is gone, and its memory after it is dropped.
        copy = QImage();
        image.setPixel(0, 0, qRgb(0, 255, 0));
        QCOMPARE(image.pixel(0, 0), qRgb(0, 255, 0));
    }

    void impossibleRequestsGiveNull_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("empty") << QSize(0, 10) << QImage::Format_RGB32;
        QTest::newRow("negative") << QSize(-5, 10) << QImage::Format_RGB32;
        // 2^30 pixels of 4 bytes make a single row of 2^32 bytes.
        QTest::newRow("rows beyond what a stride holds") << QSize(1 << 30, 2) << QImage::Format_RGB32;
        // 2^28 x 2^20 pixels of 4 bytes is 2^50 bytes in all.
        QTest::newRow("more than the address space gives") << QSize(1 << 28, 1 << 20) << QImage::Format_RGB32;
    }
    void impossibleRequestsGiveNull()
    {
        QFETCH(QSize, size);
        QFETCH(QImage::Format, format);
        QVERIFY(PixelBuffer::allocate(size, format).isNull());
    }

    void bytesHoldWhatIsWritten_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::newRow("small") << qint64(1000);
        // 5 * 1024 * 1024 + 17 is 5,242,897 bytes, a count that is not a round size.
        QTest::newRow("large pages") << qint64(5 * 1024 * 1024 + 17);
    }
    void bytesHoldWhatIsWritten()
    {
        QFETCH(qint64, bytes);
        const std::shared_ptr<char> memory = PixelBuffer::allocateBytes(bytes);
        QVERIFY(memory);
        for (qint64 i = 0; i < bytes; ++i)
            memory.get()[i] = char(i * 7);
        // Every byte is written, but only every 4093rd is read back, plus the last one below.
        for (qint64 i = 0; i < bytes; i += 4093)
            QCOMPARE(memory.get()[i], char(i * 7));
        QCOMPARE(memory.get()[bytes - 1], char((bytes - 1) * 7));
    }

    void impossibleByteCountsGiveNull()
    {
        // Zero, negative and 2^50 bytes must each give a null pointer.
        for (qint64 bytes : {qint64(0), qint64(-1), qint64(1) << 50})
            QVERIFY(!PixelBuffer::allocateBytes(bytes));
    }
};

QTEST_GUILESS_MAIN(tst_PixelBuffer)
#include "tst_PixelBuffer.moc"
