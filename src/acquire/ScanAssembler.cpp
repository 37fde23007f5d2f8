/*
 * Turns the frames a SANE device sends into one RGB32 picture. beginFrame checks each frame's
 * parameters and picks a path. 8-bit colour or grey frames of known height are converted row by
 * row through RowWriter into a picture allocated up front. All other frames are kept whole and
 * merged at endFrame. Calls run beginFrame, any number of take, then endFrame, once per frame, and
 * byte counts carry across frames for progress.
 */
#include "acquire/ScanAssembler.h"

#include "base/RuntimeError.h"
#include "imaging/PixelBuffer.h"

#include <cstring>
#include <limits>

namespace tessaly {

namespace {

// One sample of a row: depth 1 (bit set = black), 8 or 16 (native byte order) bits.
int sample(const uchar* row, int index, int depth)
{
    switch (depth) {
    // Depth 1 packs eight pixels per byte, highest bit first, with a set bit black; a 16-bit
    // sample keeps its high byte, so 0xABCD gives 0xAB.
    case 1: return (row[index >> 3] & (0x80 >> (index & 7))) ? 0 : 255;
    case 16: {
        quint16 v;
        std::memcpy(&v, row + 2 * index, 2);
        return v >> 8;
    }
    default: return row[index];
    }
}

// Puts a frame into the picture: a whole colour or grey picture, or one channel of a three-pass scan.
void merge(QImage& picture, const QByteArray& raw, const SANE_Parameters& p, int lines)
{
    const int width = p.pixels_per_line;
    // A picture of matching size is kept, so the three passes of one scan land in one image; a new
    // one starts black.
    if (picture.isNull() || picture.size() != QSize(width, lines)) {
        picture = QImage(width, lines, QImage::Format_RGB32);
        if (picture.isNull())
            throw RuntimeError::of(Err::OutOfMemory);
        picture.fill(Qt::black);
    }
    const auto* data = reinterpret_cast<const uchar*>(raw.constData());
    for (int y = 0; y < lines; ++y) {
        const uchar* row = data + qsizetype(y) * p.bytes_per_line;
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (p.format == SANE_FRAME_RGB) {
                out[x] = qRgb(sample(row, 3 * x, p.depth), sample(row, 3 * x + 1, p.depth),
                              sample(row, 3 * x + 2, p.depth));
            } else if (p.format == SANE_FRAME_GRAY) {
                const int v = sample(row, x, p.depth);
                out[x] = qRgb(v, v, v);
            } else {
                const int shift = p.format == SANE_FRAME_RED ? 16 : p.format == SANE_FRAME_GREEN ? 8 : 0;
                // Only this frame's channel byte is replaced, red at bit 16, green at 8, blue at
                // 0, keeping the other passes' bytes.
                out[x] = (out[x] & ~(0xffu << shift)) | (uint(sample(row, x, p.depth)) << shift);
            }
        }
    }
}

bool supported(const SANE_Parameters& p)
{
    const bool knownFormat = p.format == SANE_FRAME_GRAY || p.format == SANE_FRAME_RGB || p.format == SANE_FRAME_RED ||
                             p.format == SANE_FRAME_GREEN || p.format == SANE_FRAME_BLUE;
    const int samples = p.format == SANE_FRAME_RGB ? 3 : 1;
    // A row must hold all its samples: 100 RGB pixels at depth 16 need at least 600 bytes per
    // line.
    return knownFormat && (p.depth == 1 || p.depth == 8 || p.depth == 16) && p.pixels_per_line > 0 &&
           qint64(p.bytes_per_line) * 8 >= qint64(p.pixels_per_line) * samples * p.depth;
}

bool singleChannel(const SANE_Parameters& p)
{
    return p.format == SANE_FRAME_RED || p.format == SANE_FRAME_GREEN || p.format == SANE_FRAME_BLUE;
}

// The widest picture a QImage of 32-bit pixels holds.
constexpr qint64 MaxWidth = (std::numeric_limits<int>::max() - 31) / 32;

// Whether the frame, as much as it declares, and the picture made of it fit in memory; a frame of
// unknown length is found out as it comes.
bool fits(const SANE_Parameters& p, bool keptWhole)
{
    if (p.pixels_per_line > MaxWidth)
        return false;
    if (p.lines <= 0)
        return true;
    // Four bytes per pixel, plus the raw frame when kept whole: 1000 by 2000 grey at depth 16
    // needs 8,000,000 plus 4,000,000 bytes.
    const qint64 picture = qint64(p.pixels_per_line) * 4 * p.lines;
    const qint64 frame = keptWhole ? qint64(p.bytes_per_line) * p.lines : 0;
    return picture + frame <= PixelBuffer::availableBytes();
}

} // namespace

// 8-bit colour or grey rows converted straight into the picture as they arrive, so a large
// scan needs no second buffer of its size.
class ScanAssembler::RowWriter {
public:
    RowWriter(QImage& picture, int bytesPerLine, bool rgb)
        : m_picture(picture)
        , m_bytesPerLine(bytesPerLine)
        , m_rgb(rgb)
    {
        m_carry.reserve(bytesPerLine);
    }

    void take(const uchar* data, qint64 length)
    {
        // Bytes past the picture's last row are dropped. Whole rows are converted straight from
        // the caller's buffer; only a row split between calls passes through m_carry.
        while (length > 0 && m_row < m_picture.height()) {
            if (m_carry.isEmpty() && length >= m_bytesPerLine) {
                convert(data);
                data += m_bytesPerLine;
                length -= m_bytesPerLine;
                continue;
            }
            // With 300 bytes per line and chunks of 500, the first call converts one row and
            // carries 200; the next takes 100 to finish that row.
            const qint64 part = qMin<qint64>(m_bytesPerLine - m_carry.size(), length);
            m_carry.append(reinterpret_cast<const char*>(data), part);
            data += part;
            length -= part;
            if (m_carry.size() == m_bytesPerLine) {
                convert(reinterpret_cast<const uchar*>(m_carry.constData()));
                m_carry.clear();
            }
        }
    }

    int rows() const { return m_row; }

private:
    void convert(const uchar* in)
    {
        auto* out = reinterpret_cast<QRgb*>(m_picture.scanLine(m_row++));
        const int width = m_picture.width();
        if (m_rgb) {
            for (int x = 0; x < width; ++x, in += 3)
                out[x] = 0xff000000u | (uint(in[0]) << 16) | (uint(in[1]) << 8) | in[2];
        } else {
            for (int x = 0; x < width; ++x)
                out[x] = 0xff000000u | (uint(in[x]) * 0x010101u);
        }
    }

    QImage& m_picture;
    int m_bytesPerLine;
    bool m_rgb;
    QByteArray m_carry;
    int m_row = 0;
};

ScanAssembler::ScanAssembler() = default;
ScanAssembler::~ScanAssembler() = default;

void ScanAssembler::beginFrame(const SANE_Parameters& p)
{
    if (!supported(p))
        throw RuntimeError{Err::DeviceIO, QStringLiteral("Unsupported picture format")};
    const bool single = singleChannel(p);
    const qint64 frameBytes = p.lines > 0 ? qint64(p.bytes_per_line) * p.lines : 0;
    // A three-pass scan sends three frames of one size.
    if (m_done == 0)
        m_expected = single ? frameBytes * 3 : frameBytes;
    const bool rowByRow = !single && p.depth == 8 && p.lines > 0;
    if (!fits(p, !rowByRow))
        throw RuntimeError::of(Err::OutOfMemory);
    m_frame = p;
    m_inFrame = true;
    m_writer.reset();
    m_raw.clear();
    if (rowByRow) {
        // Falls back to a plain QImage when PixelBuffer gives none.
        m_picture = PixelBuffer::allocate(QSize(p.pixels_per_line, p.lines), QImage::Format_RGB32,
                                          PixelBuffer::Pages::Present);
        if (m_picture.isNull())
            m_picture = QImage(p.pixels_per_line, p.lines, QImage::Format_RGB32);
        if (m_picture.isNull())
            throw RuntimeError::of(Err::OutOfMemory);
        m_writer = std::make_unique<RowWriter>(m_picture, p.bytes_per_line, p.format == SANE_FRAME_RGB);
    } else {
        m_raw.reserve(frameBytes);
    }
}

void ScanAssembler::take(const uchar* data, qint64 length)
{
    if (m_writer)
        m_writer->take(data, length);
    else
        m_raw.append(reinterpret_cast<const char*>(data), length);
    // Every byte counts toward progress, including bytes RowWriter drops past the last row.
    m_done += length;
}

bool ScanAssembler::endFrame()
{
    m_inFrame = false;
    int lines = 0;
    if (m_writer) {
        lines = m_writer->rows();
        // A frame shorter than announced is cut to the rows received; a frame with no rows throws
        // below.
        if (lines > 0 && lines < m_picture.height())
            m_picture = m_picture.copy(0, 0, m_picture.width(), lines);
        m_writer.reset();
    } else {
        // Bytes short of a whole trailing row are left out.
        lines = int(m_raw.size() / m_frame.bytes_per_line);
        if (lines > 0)
            merge(m_picture, m_raw, m_frame, lines);
        m_raw = QByteArray();
    }
    if (lines <= 0)
        throw RuntimeError{Err::DeviceIO, QStringLiteral("The scanner sent no picture")};
    return m_frame.last_frame;
}

} // namespace tessaly
