/*
 * Checks the BrightX colour record: packing it to and from a 32-bit colour, and the five
 * adjustments on one record. Each table row gives an operation, an amount, the starting record,
 * the record the operation leaves and the packed result. The rows show where values are limited.
 * Increases past 255 stay in the record and are capped only when packed, decreases stop at 0 in
 * the record, and contrast also stops at 255.
 */
#include "imaging/BrightX.h"

#include <QtTest>

using namespace tessaly;
using namespace tessaly::BrightX;

namespace {

// Selects which of the five BrightX adjustments run applies.
enum class Op { Brightness, Contrast, Red, Green, Blue };

PixelColour rgb(int red, int green, int blue)
{
    PixelColour p;
    p.Red = qint16(red);
    p.Green = qint16(green);
    p.Blue = qint16(blue);
    return p;
}

PixelColour run(Op op, PixelColour p, int amount)
{
    // The amount is narrowed to the 16-bit type that the BrightX functions take.
    const auto a = qint16(amount);
    switch (op) {
    case Op::Brightness: return AdjustBrightness(p, a);
    case Op::Contrast: return AdjustContrast(p, a);
    case Op::Red: return AdjustRed(p, a);
    case Op::Green: return AdjustGreen(p, a);
    case Op::Blue: return AdjustBlue(p, a);
    }
    // Reached only for a value outside the enum, and returns the record unchanged.
    return p;
}

// Uses the same layout as the packed colour, so 64, 128, 255 gives 64 + 32768 + 16711680 =
// 16744512.
qint32 packed(int red, int green, int blue)
{
    return red + 256 * green + 65536 * blue;
}

} // namespace

// Both types are registered so they can serve as QTest data columns.
Q_DECLARE_METATYPE(Op)
Q_DECLARE_METATYPE(PixelColour)

class tst_BrightX : public QObject {
    Q_OBJECT
private slots:
    void packing_data();
    void packing();
    void adjust_data();
    void adjust();
    void changesRecordInPlaceAndChains();
};

void tst_BrightX::packing_data()
{
    QTest::addColumn<qint32>("colour");
    QTest::addColumn<PixelColour>("record");
    QTest::newRow("mixed") << packed(64, 128, 255) << rgb(64, 128, 255);
    QTest::newRow("black") << packed(0, 0, 0) << rgb(0, 0, 0);
    QTest::newRow("white") << packed(255, 255, 255) << rgb(255, 255, 255);
    // A single blue unit packs to 65536, which confirms that blue sits in the high byte.
    QTest::newRow("blue only") << packed(0, 0, 1) << rgb(0, 0, 1);
}

void tst_BrightX::packing()
{
    QFETCH(qint32, colour);
    QFETCH(PixelColour, record);
    QCOMPARE(LongToColour(colour), record);
    QCOMPARE(ColourToLong(record), colour);
}

void tst_BrightX::adjust_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<int>("amount");
    QTest::addColumn<PixelColour>("before");
    QTest::addColumn<PixelColour>("record");  // as the operation leaves it, before packing
    QTest::addColumn<qint32>("result");       // packed

    QTest::newRow("brightness up, top limit only when packed")
        << Op::Brightness << 100 << rgb(200, 10, 0) << rgb(300, 110, 100) << packed(255, 110, 100);
    QTest::newRow("brightness down, limited at 0")
        << Op::Brightness << -100 << rgb(50, 150, 255) << rgb(0, 50, 155) << packed(0, 50, 155);
    // With more contrast, channels up to 127 fall by the amount and channels from 128 rise by it:
    // 100 goes to 80, 200 to 220, and 250 stops at 255 in the record.
    QTest::newRow("more contrast, both halves pushed out")
        << Op::Contrast << -20 << rgb(100, 200, 250) << rgb(80, 220, 255) << packed(80, 220, 255);
    QTest::newRow("more contrast, low side limited")
        << Op::Contrast << -20 << rgb(10, 127, 128) << rgb(0, 107, 148) << packed(0, 107, 148);
    // Less contrast reverses the direction, so 127 rises to 147 and 128 falls to 108, crossing
    // over at the middle.
    QTest::newRow("less contrast, halves cross at the middle")
        << Op::Contrast << 20 << rgb(127, 128, 0) << rgb(147, 108, 20) << packed(147, 108, 20);
    QTest::newRow("less contrast, white comes down")
        << Op::Contrast << 20 << rgb(255, 255, 255) << rgb(235, 235, 235) << packed(235, 235, 235);
    QTest::newRow("red down, others kept")
        << Op::Red << -100 << rgb(30, 40, 50) << rgb(0, 40, 50) << packed(0, 40, 50);
    QTest::newRow("red up past the top")
        << Op::Red << 100 << rgb(200, 40, 50) << rgb(300, 40, 50) << packed(255, 40, 50);
    QTest::newRow("green up") << Op::Green << 30 << rgb(1, 2, 3) << rgb(1, 32, 3) << packed(1, 32, 3);
    QTest::newRow("green down") << Op::Green << -30 << rgb(100, 20, 200) << rgb(100, 0, 200) << packed(100, 0, 200);
    QTest::newRow("blue up") << Op::Blue << 60 << rgb(9, 8, 250) << rgb(9, 8, 310) << packed(9, 8, 255);
    QTest::newRow("blue down") << Op::Blue << -7 << rgb(9, 8, 10) << rgb(9, 8, 3) << packed(9, 8, 3);
    // A zero amount must leave every channel as it was, for each operation, on black, white, the
    // two values either side of the middle and a mixed colour.
    for (Op op : {Op::Brightness, Op::Contrast, Op::Red, Op::Green, Op::Blue})
        for (const PixelColour& c : {rgb(0, 0, 0), rgb(255, 255, 255), rgb(127, 128, 1), rgb(64, 128, 255)})
            QTest::addRow("zero amount, op %d, %d/%d/%d", int(op), c.Red, c.Green, c.Blue)
                << op << 0 << c << c << packed(c.Red, c.Green, c.Blue);
}

void tst_BrightX::adjust()
{
    QFETCH(Op, op);
    QFETCH(int, amount);
    QFETCH(PixelColour, before);
    QFETCH(PixelColour, record);
    QFETCH(qint32, result);
    const PixelColour after = run(op, before, amount);
    // The record is checked before packing so values outside 0 to 255 can be seen, and then the
    // packed colour with its caps.
    QCOMPARE(after, record);
    QCOMPARE(ColourToLong(after), result);
}

void tst_BrightX::changesRecordInPlaceAndChains()
{
    // The colour adjustment chains three shifts on one record; each must see the previous one.
    PixelColour p = rgb(100, 100, 100);
    // AdjustBlue changes its argument and returns a reference to that same record.
    PixelColour& returned = AdjustBlue(p, 20);
    QCOMPARE(&returned, &p);
    AdjustRed(p, 40);
    AdjustGreen(p, -30);
    // The result is 100 + 40 red, 100 - 30 green and 100 + 20 blue.
    QCOMPARE(p, rgb(140, 70, 120));
}

QTEST_APPLESS_MAIN(tst_BrightX)
#include "tst_BrightX.moc"
