#include "imaging/JpegShrink.h"

#include "base/RuntimeError.h"
#include "imaging/AreaScaler.h"
#include "imaging/InvertedCmyk.h"
#include "imaging/PictureLimits.h"
#include "imaging/PixelBuffer.h"

#include <cstdio>
#include <csetjmp>
#include <jpeglib.h>

#include <optional>
#include <vector>

namespace tessaly::JpegShrink {

namespace {

// More scans than this is no real picture: a few bytes could keep the decoder busy for minutes.
constexpr int MaxScans = 500;

struct Failure {
    jpeg_error_mgr manager;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
};

[[noreturn]] void fail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<Failure*>(info->err)->jump, 1);
}

// A warning means data missing or wrong inside the stream; the picture would have grey or smeared
// parts, so it is refused, as the full decoder refuses it.
void onMessage(j_common_ptr info, int level)
{
    if (level < 0)
        fail(info);
}

void onProgress(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MaxScans)
        fail(info);
}

// What the decoding needs beyond libjpeg's own state. It lives with the caller: between setjmp and
// a jump back there is nothing that would need cleaning up.
struct Work {
    std::vector<JSAMPLE> row;
    std::vector<QRgb> converted;
    std::optional<AreaScaler> scaler;
};

// Returns false when the data is refused.
bool shrink(const QByteArray& data, const QSize& size, jpeg_decompress_struct& info, Failure& failure,
            QImage& picture, Work& work)
{
    if (setjmp(failure.jump))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()));
    info.progress = &failure.progress;
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
        !PictureLimits::acceptable(QSize(int(info.image_width), int(info.image_height))) ||
        int(info.image_width) < size.width() || int(info.image_height) < size.height())
        return false;
    // Halving is the decoder's fast scaling; other fractions are slower than decoding whole.
    info.scale_num = 1;
    info.scale_denom = 1;
    for (unsigned denominator : {8u, 4u, 2u}) {
        const auto scaled = [denominator](JDIMENSION n) { return int((n + denominator - 1) / denominator); };
        if (scaled(info.image_width) >= size.width() && scaled(info.image_height) >= size.height()) {
            info.scale_denom = denominator;
            break;
        }
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_start_decompress(&info);
    const int width = int(info.output_width);
    work.row.resize(std::size_t(width) * 4);
    if (cmyk)
        work.converted.resize(std::size_t(width));
    work.scaler.emplace(QSize(width, int(info.output_height)), picture);
    while (info.output_scanline < info.output_height) {
        JSAMPROW at = work.row.data();
        if (jpeg_read_scanlines(&info, &at, 1) != 1)
            return false;
        if (cmyk)
            InvertedCmyk::toRgb32(work.row.data(), work.converted.data(), width);
        work.scaler->addRow(cmyk ? reinterpret_cast<const uchar*>(work.converted.data()) : work.row.data());
    }
    jpeg_finish_decompress(&info);
    return work.scaler->rowsDone() == size.height();
}

} // namespace

QImage decode(const QByteArray& data, const QSize& size)
{
    QImage picture = PixelBuffer::allocate(size, QImage::Format_RGB32);
    if (picture.isNull())
        throw RuntimeError::of(Err::InvalidPicture);
    jpeg_decompress_struct info{};
    Failure failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = fail;
    failure.manager.emit_message = onMessage;
    failure.progress.progress_monitor = onProgress;
    Work work;
    const bool done = shrink(data, size, info, failure, picture, work);
    jpeg_destroy_decompress(&info);
    if (!done)
        throw RuntimeError::of(Err::InvalidPicture);
    return picture;
}

} // namespace tessaly::JpegShrink
