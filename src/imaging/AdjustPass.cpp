/*
 * Builds three 256-entry lookup tables for one adjustment and bar setting by running each grey
 * level through the BrightX colour functions, then applies them to every pixel of an RGB32 copy of
 * a picture. The constructor does all the colour arithmetic once. apply only indexes the tables
 * and hands row ranges to ParallelRows::run, so one pass object can be reused for any number of
 * pictures.
 */
#include "imaging/AdjustPass.h"

#include "base/RuntimeError.h"
#include "imaging/BrightX.h"
#include "imaging/ParallelRows.h"

#include <cmath>

namespace tessaly {

namespace {

// Works on its own copy of p; in the Colour case the three shifts run in turn, and each also lifts
// any negative component of the other two back to 0.
BrightX::PixelColour adjusted(BrightX::PixelColour p, AdjustEffect effect, const AdjustBars& bars)
{
    switch (effect) {
    case AdjustEffect::Brightness:
        return BrightX::AdjustBrightness(p, qint16(bars.level));
    case AdjustEffect::Contrast:
        return BrightX::AdjustContrast(p, AdjustPass::contrastAmount(bars.level));
    case AdjustEffect::Colour:
        BrightX::AdjustBlue(p, qint16(bars.blue));
        BrightX::AdjustRed(p, qint16(bars.red));
        return BrightX::AdjustGreen(p, qint16(bars.green));
    }
    return p;
}

} // namespace

AdjustPass::AdjustPass(AdjustEffect effect, const AdjustBars& bars)
{
    for (int v = 0; v < 256; ++v) {
        BrightX::PixelColour grey;
        grey.Blue = grey.Green = grey.Red = qint16(v);
        // Packing clamps above 255 and unpacking masks to a byte, so each entry stays within
        // 0..255: with brightness 50, grey 230 becomes 280 and is stored as 255; with −50, grey 20
        // becomes −30 and ClampLow makes it 0.
        const BrightX::PixelColour p = BrightX::LongToColour(BrightX::ColourToLong(adjusted(grey, effect, bars)));
        m_red[v] = quint32(p.Red) << 16;
        m_green[v] = quint32(p.Green) << 8;
        m_blue[v] = quint32(p.Blue);
    }
}

QString AdjustPass::effectText(AdjustEffect effect)
{
    switch (effect) {
    case AdjustEffect::Brightness: return QStringLiteral("Brightness");
    case AdjustEffect::Contrast: return QStringLiteral("Contrast");
    case AdjustEffect::Colour: return QStringLiteral("Colour");
    }
    return {};
}

qint16 AdjustPass::contrastAmount(int bar)
{
    // Fifths never end in a half, so the rounding rule for halves does not matter here.
    return qint16(-std::lround(bar / 5.0));
}

QImage AdjustPass::apply(const QImage& source) const
{
    const QImage input = source.format() == QImage::Format_RGB32 ? source
                                                                : source.convertToFormat(QImage::Format_RGB32);
    // A failed conversion gives a null image from a non-null source, and that mismatch is treated
    // as running out of memory.
    if (input.isNull() != source.isNull())
        throw RuntimeError::of(Err::OutOfMemory);
    QImage result(input.size(), QImage::Format_RGB32);
    if (result.isNull() != input.isNull())
        throw RuntimeError::of(Err::OutOfMemory);
    if (input.isNull())
        return result;
    const int width = input.width();
    const uchar* inBits = input.constBits();
    uchar* outBits = result.bits();
    const qsizetype inStride = input.bytesPerLine();
    const qsizetype outStride = result.bytesPerLine();
    ParallelRows::run(input.height(), qint64(width) * input.height(), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const auto* in = reinterpret_cast<const quint32*>(inBits + y * inStride);
            auto* out = reinterpret_cast<quint32*>(outBits + y * outStride);
            for (int x = 0; x < width; ++x) {
                const quint32 p = in[x];
                // Forces every output pixel opaque; each input byte picks its own table entry,
                // which is already shifted into place.
                out[x] = 0xff000000u | m_red[(p >> 16) & 255] | m_green[(p >> 8) & 255] | m_blue[p & 255];
            }
        }
    });
    return result;
}

} // namespace tessaly
