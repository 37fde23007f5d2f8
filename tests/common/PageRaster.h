#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <functional>

namespace tessaly::test {

// One page of a PDF rendered by pdftoppm; a null image when rendering failed.
QImage rasterisePdf(const QString& pdf, int dpi, int page = 1);

// Pages of a PDF as pdfinfo counts them; -1 when pdfinfo fails.
int pdfPageCount(const QString& pdf);

// Embedded images as pdfimages lists them: width, height and object number per drawing.
struct Embedded {
    int width, height, object;
};
QList<Embedded> embeddedImages(const QString& pdf);

// Page size in centimetres, from the rendered page.
QSizeF pageSizeCm(const QImage& page, int dpi);

// Bounding box in centimetres of the pixels that match, searched within an area given in
// centimetres (the whole page when empty); an empty rectangle when nothing matches.
QRectF boxCm(const QImage& page, int dpi, const std::function<bool(QRgb)>& match, const QRectF& areaCm = {});

// Both boxes agree on every edge within the tolerance, in centimetres.
bool closeTo(const QRectF& actual, const QRectF& expected, double tolerance = 0.05);
// "actual (l, t)-(r, b), expected (l, t)-(r, b)" for failure messages.
QString mismatch(const QRectF& actual, const QRectF& expected);

// How far two renders of a page lie apart: the mean difference over every pixel and colour channel,
// in grey levels (0 to 255); -1 when their sizes differ.
double meanDifference(const QImage& a, const QImage& b);

// Pixels within a tolerance of a colour (per channel), and dark pixels of any hue.
std::function<bool(QRgb)> near(QColor colour, int tolerance = 60);
bool dark(QRgb pixel);

} // namespace tessaly::test

#define TESSALY_COMPARE_BOX(actual, expected)                                                          \
    QVERIFY2(tessaly::test::closeTo(actual, expected), qPrintable(tessaly::test::mismatch(actual, expected)))
