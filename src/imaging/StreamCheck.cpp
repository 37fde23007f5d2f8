/*
 * Checks that GIF and run-length BMP data hold a whole picture before Qt decodes them. gifComplete
 * feeds the bytes to giflib from memory and reads the first frame row by row. bmpComplete walks
 * the RLE4 or RLE8 escape codes up to the end-of-bitmap mark.
 */
#include "imaging/StreamCheck.h"

#include "imaging/PictureLimits.h"

#include <QtEndian>

#include <gif_lib.h>

#include <cstring>
#include <vector>

namespace tessaly::StreamCheck {

namespace {

struct MemoryInput {
    const QByteArray& data;
    qsizetype at = 0;
};

int readMemory(GifFileType* gif, GifByteType* into, int wanted)
{
    auto* input = static_cast<MemoryInput*>(gif->UserData);
    // Hands out at most what remains, so reads stop at the end of the data instead of running past
    // it.
    const int count = int(std::min<qsizetype>(wanted, input->data.size() - input->at));
    std::memcpy(into, input->data.constData() + input->at, size_t(count));
    input->at += count;
    return count;
}

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        // The close error is of no use once the verdict is known.
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

quint32 le32(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

} // namespace

bool gifComplete(const QByteArray& data)
{
    MemoryInput input{data};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&input, readMemory, &error));
    if (!gif)
        return false;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    // Extensions are skipped block by block until the first image descriptor; a terminator that
    // comes first means there is no picture.
    do {
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR)
            return false;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                return false;
            while (block)
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                    return false;
        }
    } while (record != IMAGE_DESC_RECORD_TYPE && record != TERMINATE_RECORD_TYPE);
    if (record != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif.get()) == GIF_ERROR)
        return false;
    const GifImageDesc& frame = gif->Image;
    // The frame must lie inside the logical screen and within the pixel limit before a row buffer
    // is sized from it.
    if (frame.Left < 0 || frame.Top < 0 || frame.Left + frame.Width > gif->SWidth ||
        frame.Top + frame.Height > gif->SHeight || !PictureLimits::acceptable({frame.Width, frame.Height}))
        return false;
    // One row at a time: the decoder reports a stream that ends before the frame is full.
    std::vector<GifPixelType> row(size_t(frame.Width));
    for (int y = 0; y < frame.Height; ++y)
        if (DGifGetLine(gif.get(), row.data(), frame.Width) == GIF_ERROR)
            return false;
    return true;
}

bool bmpComplete(const QByteArray& data)
{
    constexpr qsizetype InfoStart = 14;
    if (data.size() < InfoStart + 40 || !data.startsWith("BM"))
        return true; // not ours to judge: the plugin decides
    const quint32 compression = le32(data, InfoStart + 16);
    const bool rle8 = compression == 1;
    // Only compression 1 (RLE8) and 2 (RLE4) are walked; every other kind passes.
    if (!rle8 && compression != 2)
        return true;
    const qint64 width = qint32(le32(data, InfoStart + 4));
    // Height is taken as an absolute value, because a top-down bitmap stores it as negative.
    const qint64 height = std::abs(qint64(qint32(le32(data, InfoStart + 8))));
    if (width <= 0 || height <= 0)
        return false;
    qsizetype at = le32(data, 10);
    qint64 y = 0;
    while (at + 1 < data.size()) {
        const quint8 count = quint8(data[at]);
        const quint8 value = quint8(data[at + 1]);
        at += 2;
        // A nonzero count is an encoded run: two bytes long, and it ends no row.
        if (count > 0)
            continue;
        if (value == 0) { // end of line
            ++y;
        } else if (value == 1) { // end of bitmap
            // The picture is complete when the mark comes on or after the last row: 10 rows need y
            // of at least 9.
            return y >= height - 1;
        } else if (value == 2) { // delta
            if (at + 1 >= data.size())
                return false;
            // The second delta byte moves down that many rows; the first byte, which moves across,
            // is ignored.
            y += quint8(data[at + 1]);
            at += 2;
        } else { // a literal run, padded to whole words
            // RLE4 packs two pixels into a byte: 5 pixels take 3 bytes, padded to 4.
            const qsizetype bytes = rle8 ? value : (value + 1) / 2;
            at += bytes + (bytes & 1);
        }
        if (y >= height)
            return true;
    }
    return false; // the stream ran out before its end-of-bitmap mark
}

} // namespace tessaly::StreamCheck
