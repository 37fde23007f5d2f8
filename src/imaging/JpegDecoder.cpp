/*
 * Decodes JPEG data into an RGB32 QImage with TurboJPEG, reading the header first and checking it
 * against the picture limits. A picture that covers the print size both ways goes to JpegShrink.
 * CMYK and YCCK pictures decode into a temporary byte buffer that InvertedCmyk turns into RGB32
 * rows. All other pictures decode straight into the image's own pixels, and every failure becomes
 * RuntimeError InvalidPicture.
 */
#include "imaging/JpegDecoder.h"

#include "base/RuntimeError.h"
#include "imaging/InvertedCmyk.h"
#include "imaging/JpegShrink.h"
#include "imaging/PictureLimits.h"
#include "imaging/PixelBuffer.h"

#include <turbojpeg.h>

#include <memory>

namespace tessaly::JpegDecoder {

namespace {

// Lets the handle be destroyed on every path out of decode, including each throw.
struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

struct Header {
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
};

bool readHeader(tjhandle handle, const QByteArray& data, Header& header)
{
    return tjDecompressHeader3(handle, reinterpret_cast<const unsigned char*>(data.constData()),
                               static_cast<unsigned long>(data.size()), &header.width, &header.height,
                               &header.subsampling, &header.colorspace) == 0;
}

// The buffer's rows are exactly width × 4 bytes with no padding; the offset is computed in
// qsizetype so that a large picture does not overflow int.
QImage fromInvertedCmyk(const std::unique_ptr<unsigned char[]>& cmyk, const QSize& size)
{
    QImage image = PixelBuffer::allocate(size, QImage::Format_RGB32);
    if (image.isNull())
        throw RuntimeError::of(Err::InvalidPicture);
    for (int y = 0; y < size.height(); ++y)
        InvertedCmyk::toRgb32(cmyk.get() + qsizetype(y) * size.width() * 4, reinterpret_cast<QRgb*>(image.scanLine(y)),
                              size.width());
    return image;
}

} // namespace

QImage decode(const QByteArray& data, const QSize& printSize)
{
    const Handle handle(tjInitDecompress());
    Header header;
    if (!handle || !readHeader(handle.get(), data, header) ||
        !PictureLimits::acceptable({header.width, header.height}))
        throw RuntimeError::of(Err::InvalidPicture);
    const QSize size(header.width, header.height);
    // A 4000 × 3000 picture with a 1200 × 900 print size is shrunk while it is decoded, while a
    // 1000 × 3000 one comes back whole because one side is smaller.
    if (!printSize.isEmpty() && size.width() >= printSize.width() && size.height() >= printSize.height())
        return JpegShrink::decode(data, printSize);
    // A warning means data missing or wrong inside the stream: the picture would come out with grey
    // or smeared parts, so it is refused. The scan limit stops a few bytes from running for minutes.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS | TJFLAG_NOREALLOC;
    const auto* source = reinterpret_cast<const unsigned char*>(data.constData());
    const auto sourceSize = static_cast<unsigned long>(data.size());
    if (header.colorspace == TJCS_CMYK || header.colorspace == TJCS_YCCK) {
        // The nothrow form gives null instead of throwing, so a buffer too large for memory is
        // refused like damaged data.
        std::unique_ptr<unsigned char[]> cmyk(new (std::nothrow) unsigned char[qsizetype(size.width()) * size.height() * 4]);
        if (!cmyk || tjDecompress2(handle.get(), source, sourceSize, cmyk.get(), size.width(), size.width() * 4,
                                   size.height(), TJPF_CMYK, flags) != 0)
            throw RuntimeError::of(Err::InvalidPicture);
        return fromInvertedCmyk(cmyk, size);
    }
    QImage image = PixelBuffer::allocate(size, QImage::Format_RGB32);
    // RGB32 is 0xffRRGGBB in memory order of the machine: B, G, R, X on little-endian machines.
    const int format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;
    // The pitch is the image's bytesPerLine, so any row padding in the QImage is respected.
    if (image.isNull() || tjDecompress2(handle.get(), source, sourceSize, image.bits(), size.width(),
                                        int(image.bytesPerLine()), size.height(), format, flags) != 0)
        throw RuntimeError::of(Err::InvalidPicture);
    return image;
}

} // namespace tessaly::JpegDecoder
