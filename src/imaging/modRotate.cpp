#include "imaging/modRotate.h"

#include "base/RuntimeError.h"
#include "imaging/ParallelRows.h"

#include <algorithm>

namespace tessaly::modRotate {

namespace {

// 64 × 64 pixels of source and result together stay inside the first-level cache, so the
// column-wise reads of the source come from cache instead of memory.
constexpr int Block = 64;

} // namespace

QImage RotatePicture(const QImage& source, Turn turn)
{
    const QImage input = source.format() == QImage::Format_RGB32 ? source
                                                                : source.convertToFormat(QImage::Format_RGB32);
    if (input.isNull() != source.isNull())
        throw RuntimeError::of(Err::OutOfMemory);
    const int ws = input.width();
    const int hs = input.height();
    QImage result(hs, ws, QImage::Format_RGB32);
    if (result.isNull() != input.isNull())
        throw RuntimeError::of(Err::OutOfMemory);
    if (input.isNull())
        return result;

    const uchar* in = input.constBits();
    uchar* out = result.bits();
    const qsizetype inStride = input.bytesPerLine();
    const qsizetype outStride = result.bytesPerLine();
    const int wd = hs;
    const bool clockwise = turn == Turn::Clockwise;
    ParallelRows::run(ws, qint64(ws) * hs, [&](int first, int end) {
        for (int by = first; by < end; by += Block) {
            const int yEnd = std::min(by + Block, end);
            for (int bx = 0; bx < wd; bx += Block) {
                const int xEnd = std::min(bx + Block, wd);
                for (int y = by; y < yEnd; ++y) {
                    auto* line = reinterpret_cast<quint32*>(out + y * outStride);
                    if (clockwise) {
                        // Column y of the source, read upward from row hs − 1 − bx.
                        const uchar* p = in + qsizetype(hs - 1 - bx) * inStride + qsizetype(y) * 4;
                        for (int x = bx; x < xEnd; ++x, p -= inStride)
                            line[x] = *reinterpret_cast<const quint32*>(p);
                    } else {
                        // Column ws − 1 − y of the source, read downward from row bx.
                        const uchar* p = in + qsizetype(bx) * inStride + qsizetype(ws - 1 - y) * 4;
                        for (int x = bx; x < xEnd; ++x, p += inStride)
                            line[x] = *reinterpret_cast<const quint32*>(p);
                    }
                }
            }
        }
    });
    return result;
}

} // namespace tessaly::modRotate
