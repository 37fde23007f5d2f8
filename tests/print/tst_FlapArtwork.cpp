#include "print/FlapArtwork.h"

#include <QtTest>

using namespace tessaly;

namespace {

bool dark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// Dark pixels along one column or row, from its start.
int darkCount(const QImage& image, bool column, int index)
{
    const int length = column ? image.height() : image.width();
    int count = 0;
    for (int i = 0; i < length; ++i)
        count += column ? dark(image, index, i) : dark(image, i, index);
    return count;
}

// A flap turned so that its fold edge is at the top, whatever side it is on.
QImage foldOnTop(const QImage& flap, const QString& foldSide)
{
    if (foldSide == "right")
        return flap.transformed(QTransform().rotate(-90));
    if (foldSide == "left")
        return flap.transformed(QTransform().rotate(90));
    return flap;
}

int darkInside(const QImage& flat, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += dark(flat, x, y);
    return count;
}

} // namespace

class tst_FlapArtwork : public QObject {
    Q_OBJECT
private slots:
    void shapes_data()
    {
        QTest::addColumn<QImage>("flap");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("foldSide");
        QTest::addColumn<bool>("glue");
        QTest::newRow("SideL") << FlapArtwork::SideL() << QSize(130, 1063) << "right" << true;
        QTest::newRow("BottomL") << FlapArtwork::BottomL() << QSize(1063, 130) << "top" << true;
        QTest::newRow("SideR") << FlapArtwork::SideR() << QSize(130, 1063) << "left" << false;
        QTest::newRow("BottomR") << FlapArtwork::BottomR() << QSize(1063, 130) << "top" << false;
    }
    // Checked with the fold edge turned to the top: a 1063 x 130 flap whose free edge is the bottom row.
    void shapes()
    {
        QFETCH(QImage, flap);
        QFETCH(QSize, size);
        QFETCH(QString, foldSide);
        QFETCH(bool, glue);
        QCOMPARE(flap.size(), size);
        const QImage flat = foldOnTop(flap, foldSide);
        QCOMPARE(flat.size(), QSize(1063, 130));
        const int last = flat.width() - 1;

        // The fold edge runs the full length; the free edge is shorter, both ends slanting inwards.
        QCOMPARE(darkCount(flat, false, 1), flat.width());
        const int freeEdge = darkCount(flat, false, flat.height() - 2);
        QVERIFY2(freeEdge > 600 && freeEdge < 1000, qPrintable(QString::number(freeEdge)));
        QVERIFY(!dark(flat, 1, flat.height() - 2) && !dark(flat, last - 1, flat.height() - 2));
        QVERIFY(dark(flat, flat.width() / 2, flat.height() - 2));
        // White inside, outline inside the picture.
        QVERIFY(!dark(flat, flat.width() / 2, 100));
        QVERIFY(!dark(flat, 0, flat.height() - 1) && !dark(flat, last, flat.height() - 1));

        // The tuck flap's sides stand straight beside the fold before the notched shoulders step
        // inwards; the glue flap slants from the fold on.
        const int side = darkCount(flat, true, 1);
        const int otherSide = darkCount(flat, true, last - 1);
        QCOMPARE(side, otherSide);
        if (glue)
            QVERIFY2(side < 12, qPrintable(QString::number(side)));
        else
            QVERIFY2(side > 25 && side < 60, qPrintable(QString::number(side)));

        // Glue strokes near both ends, away from the outline; none on the tuck flap.
        const int strokes = darkInside(flat, QRect(160, 20, 110, 90)) + darkInside(flat, QRect(last - 270, 20, 110, 90));
        if (glue)
            QVERIFY2(strokes > 2000, qPrintable(QString::number(strokes)));
        else
            QCOMPARE(strokes, 0);

        // The letters stand beside the fold edge, in the middle.
        QVERIFY(darkInside(flat, QRect(400, 12, 263, 50)) > 300);
    }
};

QTEST_MAIN(tst_FlapArtwork)
#include "tst_FlapArtwork.moc"
