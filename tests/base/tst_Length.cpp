/*
 * Checks the Length value type: it can be built from centimetres, millimetres, inches or points
 * and read back in any unit, converted to and from unrounded device pixels at a resolution,
 * combined arithmetically and compared. Each data-driven slot pairs a `_data` table with a body
 * that QFETCHes its columns by name and type. The static_asserts run at compile time, so
 * construction, addition, equality and unit conversion must all be usable in constant expressions.
 */
#include "base/Length.h"

#include <QtTest>

using namespace tessaly;

// Registers Length with Qt's meta-type system so it can serve as a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(tessaly::Length)

// Lengths are values of constant expressions: sheet sizes and margins are written as such.
static_assert(Length::cm(1.5) + Length::mm(5) == Length::cm(2));
// Uses exact equality rather than a fuzzy compare, so converting one inch to centimetres must give
// exactly 2.54 inside a constant expression.
static_assert(Length::inches(1).toCm() == 2.54);

class tst_Length : public QObject {
    Q_OBJECT
private slots:
    // One length given in each unit reads back the same in every unit.
    void conversions_data()
    {
        QTest::addColumn<Length>("length");
        QTest::addColumn<double>("cm");
        QTest::addColumn<double>("mm");
        QTest::addColumn<double>("inches");
        QTest::addColumn<double>("points");
        // A default-constructed Length must read as zero in every unit.
        QTest::newRow("zero") << Length() << 0.0 << 0.0 << 0.0 << 0.0;
        // Rows 26 to 29 give the same inch in four different units, and each must read back
        // identically: 2.54 cm, 25.4 mm, 1 inch and 72 points.
        QTest::newRow("an inch in centimetres") << Length::cm(2.54) << 2.54 << 25.4 << 1.0 << 72.0;
        QTest::newRow("an inch in millimetres") << Length::mm(25.4) << 2.54 << 25.4 << 1.0 << 72.0;
        QTest::newRow("an inch") << Length::inches(1) << 2.54 << 25.4 << 1.0 << 72.0;
        QTest::newRow("an inch in points") << Length::points(72) << 2.54 << 25.4 << 1.0 << 72.0;
        // Worked numbers: 0.4 cm is 4 mm, about 0.1575 inch, and about 11.34 points, since points
        // are inches times 72.
        QTest::newRow("the margin") << Length::cm(0.4) << 0.4 << 4.0 << 0.4 / 2.54 << 0.4 / 2.54 * 72;
        // The sign carries through every unit: −1.5 mm reads back as −0.15 cm.
        QTest::newRow("a calibration offset") << Length::mm(-1.5) << -0.15 << -1.5 << -0.15 / 2.54 << -0.15 / 2.54 * 72;
        QTest::newRow("A4's long side") << Length::mm(297) << 29.7 << 297.0 << 29.7 / 2.54 << 29.7 / 2.54 * 72;
        // Very large lengths must convert without loss of range, for example 1e9 cm reads back as
        // 1e10 mm.
        QTest::newRow("huge") << Length::cm(1e9) << 1e9 << 1e10 << 1e9 / 2.54 << 1e9 / 2.54 * 72;
    }
    void conversions()
    {
        QFETCH(Length, length);
        QFETCH(double, cm);
        QFETCH(double, mm);
        QFETCH(double, inches);
        QFETCH(double, points);
        QCOMPARE(length.toCm(), cm);
        QCOMPARE(length.toMm(), mm);
        QCOMPARE(length.toInches(), inches);
        QCOMPARE(length.toPoints(), points);
    }

    // Device pixels at a resolution, unrounded, and back: the page code rounds them itself.
    void devicePixels_data()
    {
        QTest::addColumn<Length>("length");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("pixels");
        // Device pixels are inches times dpi. For example, 5.08 cm in the next row is 2 inches,
        // and 2 × 1200 gives 2400.
        QTest::newRow("an inch at 300 dpi") << Length::inches(1) << 300.0 << 300.0;
        QTest::newRow("two inches at 1200 dpi") << Length::cm(5.08) << 1200.0 << 2400.0;
        // Here 1 cm at 100 dpi is 100 / 2.54 ≈ 39.37 pixels, and the fraction is kept.
        QTest::newRow("a centimetre at 100 dpi") << Length::cm(1) << 100.0 << 100 / 2.54;
        QTest::newRow("a tenth of a millimetre at 600 dpi") << Length::mm(0.1) << 600.0 << 0.01 * 600 / 2.54;
        QTest::newRow("negative") << Length::cm(-2.54) << 150.0 << -150.0;
        // Here 2e7 cm at 300 dpi is about 2.36e9 pixels, which is above the largest 32-bit int, so
        // the result must stay a double.
        QTest::newRow("past an int") << Length::cm(2e7) << 300.0 << 2e7 * 300 / 2.54;
    }
    void devicePixels()
    {
        QFETCH(Length, length);
        QFETCH(double, dpi);
        QFETCH(double, pixels);
        QCOMPARE(length.toDevicePixels(dpi), pixels);
        // Converting the pixels back at the same dpi must restore the original length.
        QCOMPARE(Length::devicePixels(pixels, dpi).toCm(), length.toCm());
        // Pixels per centimetre times the length in centimetres must give the same pixel count, so
        // dotsPerCm works out to dpi / 2.54.
        QCOMPARE(Length::dotsPerCm(dpi) * length.toCm(), pixels);
    }

    void arithmetic()
    {
        const Length margin = Length::cm(0.4);
        QCOMPARE((Length::cm(4.6) - margin).toCm(), 4.6 - 0.4);
        QCOMPARE((Length::cm(12.1) + Length::cm(2.8)).toCm(), 12.1 + 2.8);
        QCOMPARE((-margin).toCm(), -0.4);
        QCOMPARE((margin * 2).toCm(), 0.8);
        QCOMPARE((2 * margin).toCm(), 0.8);
        QCOMPARE((Length::cm(15) / 2).toCm(), 7.5);
        // Dividing one Length by another gives a plain ratio with no unit.
        QCOMPARE(Length::cm(15.15) / Length::cm(15), 15.15 / 15);
        Length sum = margin;
        sum += Length::cm(1);
        sum -= Length::cm(0.2);
        // The compound operators update the Length in place: 0.4 + 1 − 0.2 = 1.2 cm.
        QCOMPARE(sum.toCm(), 0.4 + 1 - 0.2);
    }

    void comparison_data()
    {
        QTest::addColumn<Length>("a");
        QTest::addColumn<Length>("b");
        QTest::addColumn<int>("order");
        // Equality is by value, so 25.4 mm equals one inch even though they were built from
        // different units.
        QTest::newRow("equal in other units") << Length::mm(25.4) << Length::inches(1) << 0;
        QTest::newRow("shorter") << Length::cm(0.1) << Length::mm(1.5) << -1;
        QTest::newRow("longer") << Length::cm(29.7) << Length::cm(21) << 1;
        QTest::newRow("negative below zero") << Length::cm(-1) << Length() << -1;
    }
    void comparison()
    {
        QFETCH(Length, a);
        QFETCH(Length, b);
        // The order column is a three-way result (−1, 0 or 1), and each of the six operators is
        // checked against it.
        QFETCH(int, order);
        QCOMPARE(a == b, order == 0);
        QCOMPARE(a != b, order != 0);
        QCOMPARE(a < b, order < 0);
        QCOMPARE(a > b, order > 0);
        QCOMPARE(a <= b, order <= 0);
        QCOMPARE(a >= b, order >= 0);
    }
};

// Runs the tests under a non-GUI application object, since Length needs no widgets.
QTEST_GUILESS_MAIN(tst_Length)
#include "tst_Length.moc"
