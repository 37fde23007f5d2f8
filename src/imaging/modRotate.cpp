#include "imaging/modRotate.h"

#include "app/CoverDocument.h"
#include "app/StatusLine.h"
#include "base/RuntimeError.h"
#include "base/StatusText.h"
#include "imaging/ParallelRows.h"

#include <QRegularExpression>

#include <algorithm>

namespace tessaly::modRotate {

namespace {

// 64 × 64 pixels of source and result together stay inside the first-level cache, so the
// column-wise reads of the source come from cache instead of memory.
constexpr int Block = 64;

// "800x600  24bit" turned is "600x800  24bit"; a line switched off stays empty.
QString turnedInfoLine(const QString& line)
{
    static const QRegularExpression size(QStringLiteral("^(\\d+)x(\\d+)"));
    QString turned = line;
    return turned.replace(size, QStringLiteral("\\2x\\1"));
}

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

void RotateSlot(CoverDocument& document, StatusLine& status, int slot, Turn turn,
                const std::function<void()>& letEventsRun)
{
    status.setText(StatusText::status(turn == Turn::Clockwise ? QStringLiteral("Rotating 90 Degrees CW")
                                                              : QStringLiteral("Rotating 90 Degrees CCW")));
    if (letEventsRun)
        letEventsRun();
    try {
        // Taken after the events ran: a picture that arrived meanwhile is the one turned, not lost.
        const QImage source = document.picture(slot);
        if (source.isNull()) {
            status.setText(StatusText::Ready);
            return;
        }
        const QString info = document.infoLine(slot);
        document.setPicture(slot, RotatePicture(source, turn));
        document.setInfoLine(slot, turnedInfoLine(info));
        status.setText(StatusText::Ready);
    } catch (const RuntimeError& e) {
        status.setText(StatusText::error(e));
    }
}

} // namespace tessaly::modRotate
