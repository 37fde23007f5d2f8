/*
 * Measures PDFs for tests by running poppler-utils tools as child processes and parsing their
 * output. rasterisePdf renders a page to an RGB32 image whose scale is set by the dpi. boxCm,
 * pageSizeCm and meanDifference take that image, and boxCm and pageSizeCm also need the same dpi
 * to convert pixels to centimetres. near and dark build the pixel tests that boxCm applies, and
 * closeTo and mismatch check and report the boxes it finds.
 */
#include "PageRaster.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>

namespace tessaly::test {

namespace {

constexpr double CmPerInch = 2.54;

} // namespace

QList<Embedded> embeddedImages(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    process.waitForFinished(30000);
    QList<Embedded> images;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    // pdfimages -list prints two header lines, then one row per image; fields 3, 4 and 10 (counted
    // from 0) are taken as width, height and object. Shorter rows are skipped, and a failed run
    // yields no output and so an empty list.
    for (const QString& line : lines.mid(2)) {
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() > 10)
            images.append({f.at(3).toInt(), f.at(4).toInt(), f.at(10).toInt()});
    }
    return images;
}

QImage rasterisePdf(const QString& pdf, int dpi, int page)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-f"),
                   QString::number(page), QStringLiteral("-l"), QString::number(page),
                   QStringLiteral("-singlefile"), pdf, prefix});
    // A timeout or a nonzero exit gives a null image. -singlefile makes pdftoppm write exactly
    // prefix.png with no page-number suffix, and the image is read before the temporary directory
    // goes away.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

int pdfPageCount(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return -1;
    // Matches the line that starts with "Pages:", so "Pages:          3" gives 3; -1 when no such
    // line is present.
    const auto match = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
                           .match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QSizeF pageSizeCm(const QImage& page, int dpi)
{
    // At 300 dpi, a width of 2480 pixels is 2480 × 2.54 / 300 ≈ 21.0 cm.
    return QSizeF(page.width(), page.height()) * CmPerInch / dpi;
}

QRectF boxCm(const QImage& page, int dpi, const std::function<bool(QRgb)>& match, const QRectF& areaCm)
{
    const double pixelsPerCm = dpi / CmPerInch;
    QRect area = page.rect();
    if (!areaCm.isEmpty()) {
        const QRectF scaled(areaCm.topLeft() * pixelsPerCm, areaCm.size() * pixelsPerCm);
        // The centimetre area is scaled to pixels, widened to whole pixels and clipped to the
        // page. At 254 dpi (100 px/cm), an area from 1 cm to 2 cm covers pixels 100 to 199.
        area = scaled.toAlignedRect() & page.rect();
    }
    // The start values lie outside the area, so the first match replaces them; right stays -1 when
    // nothing matches. Scan lines are read as QRgb, so the page must be in a 32-bit format such as
    // rasterisePdf's RGB32.
    int left = area.right() + 1, right = -1, top = area.bottom() + 1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!match(line[x]))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    // The far edges add one pixel so the box covers the last matching pixel: pixels 100 to 199 at
    // 100 px/cm give 1.0 cm to 2.0 cm.
    return QRectF(QPointF(left, top) / pixelsPerCm, QPointF(right + 1, bottom + 1) / pixelsPerCm);
}

double meanDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    // Both images are converted so their scan lines can be read as QRgb whatever format each came
    // in.
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    double total = 0;
    for (int y = 0; y < first.height(); ++y) {
        const QRgb* p = reinterpret_cast<const QRgb*>(first.constScanLine(y));
        const QRgb* q = reinterpret_cast<const QRgb*>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x)
            total += std::abs(qRed(p[x]) - qRed(q[x])) + std::abs(qGreen(p[x]) - qGreen(q[x])) +
                     std::abs(qBlue(p[x]) - qBlue(q[x]));
    }
    // The sum of per-channel differences is divided by three channels per pixel, so one pixel off
    // by 30 in red alone gives 10. Null images give 0 rather than dividing by zero.
    return first.isNull() ? 0 : total / (3.0 * first.width() * first.height());
}

bool closeTo(const QRectF& actual, const QRectF& expected, double tolerance)
{
    // An empty actual box, which is what boxCm returns on no match, never counts as close, even
    // when the expected box is empty too.
    return !actual.isEmpty() && std::abs(actual.left() - expected.left()) <= tolerance
           && std::abs(actual.top() - expected.top()) <= tolerance
           && std::abs(actual.right() - expected.right()) <= tolerance
           && std::abs(actual.bottom() - expected.bottom()) <= tolerance;
}

QString mismatch(const QRectF& actual, const QRectF& expected)
{
    const auto text = [](const QRectF& r) {
        return QStringLiteral("(%1, %2)-(%3, %4)")
            .arg(r.left(), 0, 'f', 3)
            .arg(r.top(), 0, 'f', 3)
            .arg(r.right(), 0, 'f', 3)
            .arg(r.bottom(), 0, 'f', 3);
    };
    return QStringLiteral("actual %1, expected %2").arg(text(actual), text(expected));
}

std::function<bool(QRgb)> near(QColor colour, int tolerance)
{
    // Each channel is checked on its own, so with red and tolerance 60, the pixel (200, 50, 40)
    // matches.
    const QRgb target = colour.rgb();
    return [target, tolerance](QRgb pixel) {
        return std::abs(qRed(pixel) - qRed(target)) <= tolerance
               && std::abs(qGreen(pixel) - qGreen(target)) <= tolerance
               && std::abs(qBlue(pixel) - qBlue(target)) <= tolerance;
    };
}

bool dark(QRgb pixel)
{
    // qGray weights the channels as (11r + 16g + 5b) / 32, so pure blue has grey 39 and counts as
    // dark.
    return qGray(pixel) < 100;
}

} // namespace tessaly::test
