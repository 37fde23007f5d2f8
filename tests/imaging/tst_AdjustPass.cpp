/*
 * Checks AdjustPass, which applies one adjustment effect to a whole picture, against the per-pixel
 * BrightX functions. It also checks AdjustPreview, which keeps a stretched copy of a picture and
 * renders passes onto it. The reference helper packs a pixel into BrightX's colour form, runs the
 * same chain of adjustments and unpacks the result, so any disagreement shows up as one mismatched
 * pixel. Further tests cover the mapping from contrast bar to amount, ARGB and null input, preview
 * renders that never build on each other, and the out-of-memory error.
 */
#include "MemoryLimit.h"
#include "RandomPicture.h"
#include "base/RuntimeError.h"
#include "imaging/AdjustPass.h"
#include "imaging/AdjustPreview.h"
#include "imaging/BrightX.h"

#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// The colour functions on one pixel, as the effect's definition chains them.
QRgb reference(QRgb pixel, AdjustEffect effect, const AdjustBars& bars, int contrast)
{
    using namespace BrightX;
    // Packs red into the low byte and blue into the high byte, as red + 256 * green + 65536 *
    // blue; the three colour shifts below each start from the previous one's result.
    PixelColour p = LongToColour(qRed(pixel) + 256 * qGreen(pixel) + 65536 * qBlue(pixel));
    switch (effect) {
    // Brightness takes the bar value directly, but contrast takes the converted amount from the
    // test row, so the conversion from bar to amount is checked in its own test.
    case AdjustEffect::Brightness: p = AdjustBrightness(p, qint16(bars.level)); break;
    case AdjustEffect::Contrast: p = AdjustContrast(p, qint16(contrast)); break;
    case AdjustEffect::Colour:
        p = AdjustBlue(p, qint16(bars.blue));
        p = AdjustRed(p, qint16(bars.red));
        p = AdjustGreen(p, qint16(bars.green));
        break;
    }
    // Unpacks in the same byte order, with red from the low byte.
    const qint32 c = ColourToLong(p);
    return qRgb(c & 255, (c >> 8) & 255, (c >> 16) & 255);
}

} // namespace

Q_DECLARE_METATYPE(AdjustEffect)

class tst_AdjustPass : public QObject {
    Q_OBJECT
private slots:
    void contrastIsAFifthAgainstTheBar_data();
    void contrastIsAFifthAgainstTheBar();
    void passEqualsPerPixelFunctions_data();
    void passEqualsPerPixelFunctions();
    void otherFormatsAndEmptyPictures();
    void previewStartsFromTheStretchedCopyEachTime();
    void pictureTooLargeForMemory();
};

void tst_AdjustPass::contrastIsAFifthAgainstTheBar_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("amount");
    QTest::newRow("50") << 50 << -10;
    QTest::newRow("3 rounds up") << 3 << -1;
    QTest::newRow("2 rounds down") << 2 << 0;
    QTest::newRow("-3") << -3 << 1;
    QTest::newRow("-2") << -2 << 0;
    QTest::newRow("8") << 8 << -2;
    QTest::newRow("100") << 100 << -20;
    QTest::newRow("-100") << -100 << 20;
    QTest::newRow("0") << 0 << 0;
}

void tst_AdjustPass::contrastIsAFifthAgainstTheBar()
{
    QFETCH(int, bar);
    QFETCH(int, amount);
    QCOMPARE(int(AdjustPass::contrastAmount(bar)), amount);
}

void tst_AdjustPass::passEqualsPerPixelFunctions_data()
{
    QTest::addColumn<AdjustEffect>("effect");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<int>("contrast"); // amount the colour functions get for contrast
    QTest::addColumn<QSize>("size");
    const QSize small(97, 53);
    QTest::newRow("brightness +100") << AdjustEffect::Brightness << 100 << 0 << 0 << 0 << 0 << small;
    QTest::newRow("brightness -37") << AdjustEffect::Brightness << -37 << 0 << 0 << 0 << 0 << small;
    QTest::newRow("brightness 0") << AdjustEffect::Brightness << 0 << 0 << 0 << 0 << 0 << small;
    // For contrast rows the level column holds the bar and the contrast column holds the amount it
    // converts to, so 50 becomes -10.
    QTest::newRow("contrast bar 50") << AdjustEffect::Contrast << 50 << 0 << 0 << 0 << -10 << small;
    QTest::newRow("contrast bar -100") << AdjustEffect::Contrast << -100 << 0 << 0 << 0 << 20 << small;
    QTest::newRow("contrast bar 2 changes nothing") << AdjustEffect::Contrast << 2 << 0 << 0 << 0 << 0 << small;
    QTest::newRow("colour all three") << AdjustEffect::Colour << 0 << 40 << -30 << 15 << 0 << small;
    QTest::newRow("colour extremes") << AdjustEffect::Colour << 0 << -100 << 100 << -100 << 0 << small;
    // Large enough to be split between threads, with rows that do not divide evenly.
    QTest::newRow("colour, threaded") << AdjustEffect::Colour << 0 << 70 << -5 << -60 << 0 << QSize(1031, 1097);
    QTest::newRow("contrast, threaded") << AdjustEffect::Contrast << -73 << 0 << 0 << 0 << 15 << QSize(1031, 1097);
}

void tst_AdjustPass::passEqualsPerPixelFunctions()
{
    QFETCH(AdjustEffect, effect);
    QFETCH(int, level);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(int, contrast);
    QFETCH(QSize, size);
    const AdjustBars bars{level, red, green, blue};
    // The seed comes from the bar values, so each row gets its own repeatable random picture.
    const QImage source = randomPicture(size.width(), size.height(), quint32(level * 7 + red * 3 + blue));
    // A deep copy is kept to prove that apply leaves its source untouched.
    const QImage before = source.copy();
    const QImage result = AdjustPass(effect, bars).apply(source);
    QCOMPARE(result.size(), source.size());
    // Whatever the input, the pass yields an RGB32 picture of the same size.
    QCOMPARE(result.format(), QImage::Format_RGB32);
    QCOMPARE(source, before);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        const auto* out = reinterpret_cast<const QRgb*>(result.constScanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const QRgb expected = reference(in[x], effect, bars, contrast);
            // Stops at the first differing pixel and reports its position and both colours as
            // eight-digit hex.
            if (out[x] != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3 instead of %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(out[x], 8, 16)
                                     .arg(expected, 8, 16)));
        }
    }
}

void tst_AdjustPass::otherFormatsAndEmptyPictures()
{
    // A dropped picture may come in another format; the pass works on its colours all the same.
    QImage argb(5, 4, QImage::Format_ARGB32);
    // The fill colour is opaque; a brightness of 50 adds 50 to each channel, giving 60, 70, 80 in
    // the RGB32 result.
    argb.fill(qRgb(10, 20, 30));
    const QImage result = AdjustPass(AdjustEffect::Brightness, {50, 0, 0, 0}).apply(argb);
    QCOMPARE(result.format(), QImage::Format_RGB32);
    QCOMPARE(result.pixel(4, 3), qRgb(60, 70, 80));
    // A null picture yields a null result, both from the pass and from the preview's stretched
    // copy, with no error raised.
    QVERIFY(AdjustPass(AdjustEffect::Brightness, {50, 0, 0, 0}).apply(QImage()).isNull());
    QVERIFY(AdjustPreview(QImage(), QSize(10, 10)).stretched().isNull());
}

void tst_AdjustPass::previewStartsFromTheStretchedCopyEachTime()
{
    const QImage source = randomPicture(400, 300, 5);
    // The 400 x 300 source is stretched to exactly 121 x 87, regardless of its aspect ratio.
    const AdjustPreview preview(source, QSize(121, 87));
    QCOMPARE(preview.stretched().size(), QSize(121, 87));
    const QImage stretched = preview.stretched().copy();
    // The result of this render is discarded; it only has to leave no trace on the next render.
    preview.render(AdjustPass(AdjustEffect::Brightness, {80, 0, 0, 0}));
    // Back to 0 shows the stretched source unchanged: passes never accumulate.
    QCOMPARE(preview.render(AdjustPass(AdjustEffect::Brightness, {0, 0, 0, 0})), stretched);
    // Adjusting the stretched copy gives what stretching the adjusted source gives.
    const AdjustPass pass(AdjustEffect::Colour, {0, 40, -30, 15});
    // Equality holds because the pass works on each pixel alone and fast scaling only picks source
    // pixels, so stretching and adjusting can come in either order.
    QCOMPARE(preview.render(pass), pass.apply(source).scaled(121, 87, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void tst_AdjustPass::pictureTooLargeForMemory()
{
    // 3000 x 3000 pixels at four bytes each make the 36 MB. The picture is created before the
    // limit, so only the pass's own allocation can fail.
    const QImage source = randomPicture(3000, 3000, 1); // 36 MB
    // 16 << 20 bytes is 16 MiB, well under the 36 MB a result of the same size needs.
    MemoryLimit limit(16 << 20);
    if (!limit.active())
        QSKIP("the address space cannot be limited here");
    try {
        AdjustPass(AdjustEffect::Brightness, {10, 0, 0, 0}).apply(source);
        QFAIL("a picture that does not fit was made");
    } catch (const RuntimeError& e) {
        // The failure must come as a RuntimeError whose number is OutOfMemory.
        QCOMPARE(e.number, Err::OutOfMemory);
    }
}

QTEST_APPLESS_MAIN(tst_AdjustPass)
#include "tst_AdjustPass.moc"
