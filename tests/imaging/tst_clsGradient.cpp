/*
 * Tests clsGradient, which fills an area with a blend from Color1 to Color2 along an angle.
 * SweepLines paints whole columns or rows, one blend entry each, and returns a count, while Draw
 * fills a QImage. BlendColors builds the colour table. The setters fold angles into one turn and
 * replace system-colour indices with colours from the application palette. A sentinel colour with
 * green 77 marks any pixel left unpainted, since neither end has any green.
 */
#include "imaging/clsGradient.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QtTest>

#include <climits>
#include <cmath>

using namespace tessaly;

namespace {

// Red is the low byte, then green, then blue: packed(1, 2, 3) is 1 + 512 + 196608 = 197121.
qint32 packed(int r, int g, int b)
{
    return r + 256 * g + 65536 * b;
}

// Blue to red over 254 levels: every colour of a blend is told apart by its red, and 254 * k / n
// never ends in a half for the blends below, so plain rounding gives the expected value.
const qint32 From = packed(0, 0, 254);
const qint32 To = packed(254, 0, 0);

// Entry k of an n-entry blend, with the first and last entries fixed at the two ends.
QColor blendEntry(int k, int n)
{
    if (k == 0)
        return QColor(0, 0, 254);
    if (k == n - 1)
        return QColor(254, 0, 0);
    // 254 * k / n rounded half up in integers: for k = 150 and n = 302, (76200 + 302) / 604 = 126,
    // so blue is 128.
    const int red = (2 * 254 * k + n) / (2 * n);
    const int blue = 254 - red;
    return QColor(red, 0, blue);
}

// Green 77 is in neither end nor any blend entry, so a pixel that keeps it was never painted.
QImage sentinelImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(1, 77, 3));
    return image;
}

} // namespace

class tst_clsGradient : public QObject {
    Q_OBJECT

private slots:
    void sweepPutsEachBlendColourOnItsLine_data();
    void sweepPutsEachBlendColourOnItsLine();
    void everyPixelIsPaintedInTheGradientDirection_data();
    void everyPixelIsPaintedInTheGradientDirection();
    void tooSmallAreaIsLeftAlone_data();
    void tooSmallAreaIsLeftAlone();
    void angleIsKeptInOneTurn_data();
    void angleIsKeptInOneTurn();
    void negativeSmallIndexTakesSystemColour_data();
    void negativeSmallIndexTakesSystemColour();
    void blendDividesByStepsWithHalvesToEven_data();
    void blendDividesByStepsWithHalvesToEven();
    void defaults();
};

void tst_clsGradient::sweepPutsEachBlendColourOnItsLine_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<float>("angle");
    QTest::addColumn<int>("reached");
    QTest::addColumn<bool>("columns");
    // Pairs of (column or row, blend entry).
    QTest::addColumn<QList<QPoint>>("expected");
    // In each row the blend has two entries more than the lines swept (302 for 300 columns), and
    // reached, the count SweepLines returns, is twice the blend size.
    QTest::addColumn<int>("blendSize");

    // Right to left: the first line (entry 0) and the last (Color2) fall just outside.
    QTest::newRow("stat box at 180") << 300 << 20 << 180.0f << 604 << true
                                     << QList<QPoint>{{299, 1}, {298, 2}, {150, 150}, {1, 299}, {0, 300}} << 302;
    // At 0 the sweep goes column by column from the left, entry k on column k.
    QTest::newRow("left to right at 0") << 300 << 20 << 0.0f << 604 << true
                                        << QList<QPoint>{{0, 0}, {1, 1}, {150, 150}, {299, 299}} << 302;
    // At 90 it climbs the rows: row 19 takes entry 1 and row 0 takes entry 20 of 22.
    QTest::newRow("bottom to top at 90") << 300 << 20 << 90.0f << 44 << false
                                         << QList<QPoint>{{19, 1}, {10, 10}, {0, 20}} << 22;
    // 450 folds to 90, so it sweeps the same rows.
    QTest::newRow("450 sweeps as 90") << 300 << 20 << 450.0f << 44 << false
                                      << QList<QPoint>{{19, 1}, {0, 20}} << 22;
    // At 270 the rows go top to bottom, entry k on row k.
    QTest::newRow("top to bottom at 270") << 300 << 20 << 270.0f << 44 << false
                                          << QList<QPoint>{{0, 0}, {10, 10}, {19, 19}} << 22;
    // A tall box at 0 still sweeps by columns, so its blend follows its width of 20, plus 2.
    QTest::newRow("tall box at 0") << 20 << 300 << 0.0f << 44 << true
                                   << QList<QPoint>{{0, 0}, {19, 19}} << 22;
}

void tst_clsGradient::sweepPutsEachBlendColourOnItsLine()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(float, angle);
    QFETCH(int, reached);
    QFETCH(bool, columns);
    QFETCH(QList<QPoint>, expected);
    QFETCH(int, blendSize);

    clsGradient gradient;
    gradient.setColor1(From);
    gradient.setColor2(To);
    gradient.setAngle(angle);
    QImage image = sentinelImage(width, height);
    {
        // The painter is scoped so it ends before the image's pixels are read.
        QPainter painter(&image);
        QCOMPARE(gradient.SweepLines(painter, width, height), reached);
    }
    for (const QPoint& e : expected) {
        // e.x() is the line and e.y() the blend entry expected on it.
        const QColor colour = blendEntry(e.y(), blendSize);
        // The whole line has the one colour, end to end.
        const QList<QPoint> ends = columns ? QList<QPoint>{{e.x(), 0}, {e.x(), height - 1}}
                                           : QList<QPoint>{{0, e.x()}, {width - 1, e.x()}};
        for (const QPoint& at : ends) {
            QVERIFY2(image.pixelColor(at) == colour,
                     qPrintable(QStringLiteral("at %1,%2: %3, expected %4")
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(image.pixelColor(at).name(), colour.name())));
        }
    }
}

void tst_clsGradient::everyPixelIsPaintedInTheGradientDirection_data()
{
    QTest::addColumn<float>("angle");
    // Angles on and off the axes in every quadrant, and one just short of a full turn.
    for (float a : {0.0f, 30.0f, 45.0f, 60.0f, 90.0f, 91.0f, 135.0f, 180.0f, 200.0f, 250.0f, 270.0f, 300.0f, 315.0f,
                    359.5f})
        QTest::newRow(qPrintable(QString::number(a))) << a;
}

void tst_clsGradient::everyPixelIsPaintedInTheGradientDirection()
{
    QFETCH(float, angle);
    clsGradient gradient;
    gradient.setColor1(From);
    gradient.setColor2(To);
    gradient.setAngle(angle);
    QImage image = sentinelImage(40, 25);
    QVERIFY(gradient.Draw(image));

    // No stripe along any edge is left out, whichever corner the sweep starts from.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY2(image.pixelColor(x, y).green() == 0, qPrintable(QStringLiteral("unpainted %1,%2").arg(x).arg(y)));

    // Red grows along the direction of the angle (90 points up the screen).
    const double radians = angle * M_PI / 180.0;
    const QPointF direction(std::cos(radians), -std::sin(radians));
    QPoint first, last;
    double low = 1e9, high = -1e9;
    // Projecting each corner onto the direction finds where the sweep starts (lowest) and ends
    // (highest); red rises from From to To, so it must be lower at the start.
    for (const QPoint corner : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 24), QPoint(39, 24)}) {
        const double along = corner.x() * direction.x() + corner.y() * direction.y();
        if (along < low)
            low = along, first = corner;
        if (along > high)
            high = along, last = corner;
    }
    QVERIFY(image.pixelColor(first).red() < image.pixelColor(last).red());
}

void tst_clsGradient::tooSmallAreaIsLeftAlone_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("drawn");
    // An area only one pixel across in either direction is not drawn and keeps its sentinel; two
    // by two is drawn.
    QTest::newRow("one column") << QSize(1, 50) << false;
    QTest::newRow("one row") << QSize(50, 1) << false;
    QTest::newRow("one pixel") << QSize(1, 1) << false;
    QTest::newRow("two by two") << QSize(2, 2) << true;
}

void tst_clsGradient::tooSmallAreaIsLeftAlone()
{
    QFETCH(QSize, size);
    QFETCH(bool, drawn);
    clsGradient gradient;
    gradient.setColor1(From);
    gradient.setColor2(To);
    QImage image = sentinelImage(size.width(), size.height());
    QCOMPARE(gradient.Draw(image), drawn);
    // Pixel 0,0 keeps the sentinel exactly when Draw returned false.
    QCOMPARE(image.pixelColor(0, 0) == QColor(1, 77, 3), !drawn);

    // A null QImage is refused as well.
    QImage none;
    QVERIFY(!gradient.Draw(none));
}

void tst_clsGradient::angleIsKeptInOneTurn_data()
{
    QTest::addColumn<float>("written");
    QTest::addColumn<float>("stored");
    // Angles fold into 0 up to but not including 360: 1000.5 less two turns is 280.5, and -0.25
    // plus one turn is 359.75.
    QTest::newRow("450") << 450.0f << 90.0f;
    QTest::newRow("-90") << -90.0f << 270.0f;
    QTest::newRow("360") << 360.0f << 0.0f;
    QTest::newRow("-720") << -720.0f << 0.0f;
    QTest::newRow("359.5") << 359.5f << 359.5f;
    QTest::newRow("-0.25") << -0.25f << 359.75f;
    QTest::newRow("1000.5") << 1000.5f << 280.5f;
    // Just below zero would round to a full turn in a float; it must stay below 360.
    QTest::newRow("-1e-7") << -1e-7f << 0.0f;
}

void tst_clsGradient::angleIsKeptInOneTurn()
{
    QFETCH(float, written);
    QFETCH(float, stored);
    clsGradient gradient;
    gradient.setAngle(written);
    QCOMPARE(gradient.Angle(), stored);
}

void tst_clsGradient::negativeSmallIndexTakesSystemColour_data()
{
    QTest::addColumn<qint32>("written");
    QTest::addColumn<qint32>("stored");
    // A value with the sign bit set and a small index in its low bits names a system colour. Here
    // 15, 5 and 24 take the palette's Button, Base and ToolTipBase colours set below. Index 25, -1
    // and a positive value are all stored as written.
    QTest::newRow("button face, 15") << qint32(INT_MIN | 15) << packed(10, 20, 30);
    QTest::newRow("window, 5") << qint32(INT_MIN | 5) << packed(40, 50, 60);
    QTest::newRow("tool tip background, 24") << qint32(INT_MIN | 24) << packed(70, 80, 90);
    QTest::newRow("index 25 is no system colour") << qint32(INT_MIN | 25) << qint32(INT_MIN | 25);
    QTest::newRow("-1 stays") << qint32(-1) << qint32(-1);
    QTest::newRow("positive 15 is a colour") << qint32(15) << qint32(15);
}

void tst_clsGradient::negativeSmallIndexTakesSystemColour()
{
    QFETCH(qint32, written);
    QFETCH(qint32, stored);
    const QPalette saved = QGuiApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Button, QColor(10, 20, 30));
    palette.setColor(QPalette::Base, QColor(40, 50, 60));
    palette.setColor(QPalette::ToolTipBase, QColor(70, 80, 90));
    QGuiApplication::setPalette(palette);

    clsGradient gradient;
    gradient.setColor1(written);
    gradient.setColor2(written);
    // The palette is restored before reading, so the colour must have been resolved when it was
    // set.
    QGuiApplication::setPalette(saved);
    QCOMPARE(gradient.Color1(), stored);
    QCOMPARE(gradient.Color2(), stored);
}

void tst_clsGradient::blendDividesByStepsWithHalvesToEven_data()
{
    QTest::addColumn<qint32>("c1");
    QTest::addColumn<qint32>("c2");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QList<qint32>>("expected");
    // BlendColors returns the entry count and fills the list, replacing its contents; a step count
    // of 1, 0 or -4 gives just the two ends.
    QTest::newRow("one step gives both ends") << packed(1, 2, 3) << packed(200, 100, 50) << 1
                                              << QList<qint32>{packed(1, 2, 3), packed(200, 100, 50)};
    QTest::newRow("no steps") << From << To << 0 << QList<qint32>{From, To};
    QTest::newRow("negative steps") << From << To << -4 << QList<qint32>{From, To};
    // 255 / 3 = 85 a step: dividing by n - 1 would give 127.5.
    QTest::newRow("divides by n") << packed(0, 0, 0) << packed(255, 0, 0) << 3
                                  << QList<qint32>{packed(0, 0, 0), packed(85, 0, 0), packed(255, 0, 0)};
    // 2.5 goes down to 2, 7.5 up to 8.
    QTest::newRow("halves to even, rising") << packed(0, 0, 0) << packed(10, 10, 0) << 4
                                            << QList<qint32>{packed(0, 0, 0), packed(2, 2, 0), packed(5, 5, 0),
                                                             packed(10, 10, 0)};
    // Falling from 10 by 2.5 a step: 7.5 rounds up to 8, then 5.
    QTest::newRow("halves to even, falling") << packed(0, 10, 10) << packed(0, 0, 0) << 4
                                             << QList<qint32>{packed(0, 10, 10), packed(0, 8, 8), packed(0, 5, 5),
                                                              packed(0, 0, 0)};
}

void tst_clsGradient::blendDividesByStepsWithHalvesToEven()
{
    QFETCH(qint32, c1);
    QFETCH(qint32, c2);
    QFETCH(int, steps);
    QFETCH(QList<qint32>, expected);
    // Nine leftover values show that the list is cleared and resized to the returned count.
    QList<qint32> colours{123, 456, 789, 1, 2, 3, 4, 5, 6};
    QCOMPARE(clsGradient::BlendColors(c1, c2, steps, colours), int(expected.size()));
    QCOMPARE(colours, expected);
}

void tst_clsGradient::defaults()
{
    const clsGradient gradient;
    // In the packed order 0xFFFFD0 is red 0xD0 with green and blue 0xFF, and 0x400000 is blue 0x40
    // alone.
    QCOMPARE(gradient.Color1(), qint32(0xFFFFD0));
    QCOMPARE(gradient.Color2(), qint32(0x400000));
    QCOMPARE(gradient.Angle(), 315.0f);
}

QTEST_MAIN(tst_clsGradient)
#include "tst_clsGradient.moc"
