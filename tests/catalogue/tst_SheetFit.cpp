/*
 * Tests SheetFit::place, which takes a slot rectangle in centimetres and an orientation and
 * returns the orientation and position used to print it alone. A slot already on the sheet stays
 * as laid out. A slot off the sheet is turned to the other orientation, and moved only if it still
 * does not fit. Also tests fitsSheet, which tells whether a size fits the sheet either way round.
 */
#include "catalogue/SheetFit.h"

#include <QtTest>

using namespace tessaly;

// Where a slot printed on a sheet of its own lands, in centimetres.
class tst_SheetFit : public QObject {
    Q_OBJECT
private slots:
    // The DVD inlay ends at 3.1 + 18.4 = 21.5 cm, 0.5 cm below a 21 cm landscape sheet, so turning
    // alone is enough. In the moved row, (17.3, 10.6) ends the 12 x 10 slot at 29.3 x 20.6, 0.4 cm
    // inside 29.7 x 21. A slot wider than that area ends exactly at 29.7: 0.2 + 29.5.
    void place_data()
    {
        QTest::addColumn<QRectF>("slot");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("expectedOrientation");
        QTest::addColumn<QRectF>("expected");
        const QRectF inlay(4.1, 3.1, 12.3, 18.4);
        QTest::newRow("on the sheet: as laid out") << QRectF(0.4, 1.0, 27.5, 18.3) << 2 << 2 << QRectF(0.4, 1.0, 27.5, 18.3);
        QTest::newRow("on the sheet, past the margin: as laid out")
            << QRectF(0.3, 1.0, 29.1, 18.3) << 2 << 2 << QRectF(0.3, 1.0, 29.1, 18.3);
        QTest::newRow("DVD inlay 5 mm off a landscape sheet: turned, same place") << inlay << 2 << 1 << inlay;
        QTest::newRow("off a portrait sheet to the right: turned, same place")
            << QRectF(15.0, 2.0, 12.0, 10.0) << 1 << 2 << QRectF(15.0, 2.0, 12.0, 10.0);
        QTest::newRow("off both ways: turned and moved into the printable area")
            << QRectF(20.0, 25.0, 12.0, 10.0) << 1 << 2 << QRectF(17.3, 10.6, 12.0, 10.0);
        QTest::newRow("negative place: moved in") << QRectF(-3.0, 2.0, 10.0, 10.0) << 2 << 1 << QRectF(0.4, 2.0, 10.0, 10.0);
        QTest::newRow("wider than the printable area: moved onto the sheet")
            << QRectF(1.0, 1.0, 29.5, 10.0) << 2 << 2 << QRectF(0.2, 1.0, 29.5, 10.0);
        QTest::newRow("larger than the sheet: left as it is")
            << QRectF(0.0, 0.0, 35.0, 25.0) << 2 << 2 << QRectF(0.0, 0.0, 35.0, 25.0);
    }
    // Position is compared with a tolerance because it may be derived by subtraction. Size is
    // compared exactly, since placing only turns or moves a slot.
    void place()
    {
        QFETCH(QRectF, slot);
        QFETCH(int, orientation);
        QFETCH(int, expectedOrientation);
        QFETCH(QRectF, expected);
        const SheetFit::Placement at = SheetFit::place(slot, orientation);
        QCOMPARE(at.orientation, expectedOrientation);
        QVERIFY2(qAbs(at.onSheet.left() - expected.left()) < 1e-9 && qAbs(at.onSheet.top() - expected.top()) < 1e-9,
                 qPrintable(QStringLiteral("(%1, %2)").arg(at.onSheet.left()).arg(at.onSheet.top())));
        QCOMPARE(at.onSheet.size(), expected.size());
    }

    // 29.8 cm is past the 29.7 cm long side, and 22 cm exceeds the 21 cm short side whichever way
    // the sheet is turned.
    void fitsSheet_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<bool>("fits");
        QTest::newRow("10-way DVD cover") << QSizeF(29.1, 18.3) << true;
        QTest::newRow("A4 itself, either way round") << QSizeF(21.0, 29.7) << true;
        QTest::newRow("a millimetre too wide") << QSizeF(29.8, 10.0) << false;
        QTest::newRow("too tall both ways") << QSizeF(22.0, 22.0) << false;
    }
    void fitsSheet()
    {
        QFETCH(QSizeF, size);
        QFETCH(bool, fits);
        QCOMPARE(SheetFit::fitsSheet(size), fits);
    }
};

QTEST_GUILESS_MAIN(tst_SheetFit)
#include "tst_SheetFit.moc"
