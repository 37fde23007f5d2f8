#include "acquire/SaneScanner.h"

#include "imaging/PixelBuffer.h"
#include "base/RuntimeError.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QByteArray>

#include <cmath>
#include <cstring>

namespace tessaly {

struct SaneScanner::Option {
    SANE_Int index;
    const SANE_Option_Descriptor* descriptor;
};

namespace {

SANE_Handle handleOf(void* handle)
{
    return static_cast<SANE_Handle>(handle);
}

QString statusText(SANE_Status status)
{
    return QString::fromUtf8(sane_strstatus(status));
}

RuntimeError deviceError(SANE_Status status)
{
    return {Err::DeviceIO, statusText(status)};
}

// Resolutions offered when a device only gives a range.
constexpr int UsualResolutions[] = {75, 100, 150, 200, 300, 400, 600, 800, 1200, 2400, 4800};

// Reads one frame to its end, handing the bytes on as they come.
struct FrameReader {
    SANE_Handle handle;
    const std::atomic<bool>& cancelled;
    const SaneScanner::Progress& progress;
    qint64 doneBefore;
    qint64 expectedTotal;

    // Bytes read; empty when cancelled.
    std::optional<qint64> read(const std::function<void(const uchar*, qint64)>& take) const
    {
        constexpr int Chunk = 256 * 1024;
        QByteArray buffer(Chunk, Qt::Uninitialized);
        qint64 used = 0;
        for (;;) {
            if (cancelled)
                return std::nullopt;
            SANE_Int length = 0;
            const SANE_Status status =
                sane_read(handle, reinterpret_cast<SANE_Byte*>(buffer.data()), Chunk, &length);
            if (status == SANE_STATUS_EOF)
                break;
            if (status == SANE_STATUS_CANCELLED || cancelled)
                return std::nullopt;
            if (status != SANE_STATUS_GOOD)
                throw deviceError(status);
            take(reinterpret_cast<const uchar*>(buffer.constData()), length);
            used += length;
            if (progress && length > 0)
                progress(doneBefore + used, expectedTotal);
        }
        // A cancel from another thread may end the frame early with an ordinary end of file.
        if (cancelled)
            return std::nullopt;
        return used;
    }
};

// 8-bit colour or grey rows converted straight into the picture as they arrive, so a large
// scan needs no second buffer of its size.
class RowWriter {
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
        while (length > 0 && m_row < m_picture.height()) {
            if (m_carry.isEmpty() && length >= m_bytesPerLine) {
                convert(data);
                data += m_bytesPerLine;
                length -= m_bytesPerLine;
                continue;
            }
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

// One sample of a row: depth 1 (bit set = black), 8 or 16 (native byte order) bits.
int sample(const uchar* row, int index, int depth)
{
    switch (depth) {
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
    if (picture.isNull() || picture.size() != QSize(width, lines)) {
        picture = QImage(width, lines, QImage::Format_RGB32);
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
    return knownFormat && (p.depth == 1 || p.depth == 8 || p.depth == 16) && p.pixels_per_line > 0 &&
           qint64(p.bytes_per_line) * 8 >= qint64(p.pixels_per_line) * samples * p.depth;
}

} // namespace

SaneScanner::SaneScanner(const QString& deviceName)
{
    SANE_Handle handle = nullptr;
    const SANE_Status status = sane_open(deviceName.toUtf8().constData(), &handle);
    if (status != SANE_STATUS_GOOD)
        throw RuntimeError{Err::DeviceUnavailable, statusText(status)};
    m_handle = handle;
}

SaneScanner::~SaneScanner()
{
    sane_close(handleOf(m_handle));
}

std::optional<SaneScanner::Option> SaneScanner::option(const char* name) const
{
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(handleOf(m_handle), i);
        if (!d)
            return std::nullopt;
        if (d->name && std::strcmp(d->name, name) == 0 && SANE_OPTION_IS_ACTIVE(d->cap))
            return Option{i, d};
    }
}

double SaneScanner::number(const Option& o) const
{
    SANE_Word value = 0;
    if (sane_control_option(handleOf(m_handle), o.index, SANE_ACTION_GET_VALUE, &value, nullptr) != SANE_STATUS_GOOD)
        return 0;
    return o.descriptor->type == SANE_TYPE_FIXED ? SANE_UNFIX(value) : double(value);
}

void SaneScanner::control(const Option& o, void* value)
{
    if (!SANE_OPTION_IS_SETTABLE(o.descriptor->cap))
        throw RuntimeError::of(Err::SubscriptOutOfRange);
    const SANE_Status status = sane_control_option(handleOf(m_handle), o.index, SANE_ACTION_SET_VALUE, value, nullptr);
    if (status != SANE_STATUS_GOOD)
        throw deviceError(status);
}

void SaneScanner::setNumber(const Option& o, double value)
{
    SANE_Word word = o.descriptor->type == SANE_TYPE_FIXED ? SANE_FIX(value) : SANE_Word(std::lround(value));
    control(o, &word);
}

QStringList SaneScanner::modes() const
{
    QStringList offered;
    const auto o = option(SANE_NAME_SCAN_MODE);
    if (!o || o->descriptor->constraint_type != SANE_CONSTRAINT_STRING_LIST)
        return offered;
    for (const SANE_String_Const* s = o->descriptor->constraint.string_list; *s; ++s) {
        const QString name = QString::fromUtf8(*s);
        const QString lower = name.toLower();
        if (lower.contains(QLatin1String("color")) || lower.contains(QLatin1String("colour")) ||
            lower.contains(QLatin1String("gray")) || lower.contains(QLatin1String("grey")))
            offered << name;
    }
    return offered;
}

QString SaneScanner::mode() const
{
    const auto o = option(SANE_NAME_SCAN_MODE);
    if (!o)
        return {};
    QByteArray value(o->descriptor->size + 1, '\0');
    sane_control_option(handleOf(m_handle), o->index, SANE_ACTION_GET_VALUE, value.data(), nullptr);
    return QString::fromUtf8(value.constData());
}

void SaneScanner::setMode(const QString& mode)
{
    const auto o = option(SANE_NAME_SCAN_MODE);
    if (!o)
        return;
    QByteArray value = mode.toUtf8();
    value.resize(qMax<qsizetype>(o->descriptor->size, value.size() + 1), '\0');
    control(*o, value.data());
}

QList<int> SaneScanner::resolutions() const
{
    QList<int> offered;
    const auto o = option(SANE_NAME_SCAN_RESOLUTION);
    if (!o)
        return offered;
    const SANE_Option_Descriptor* d = o->descriptor;
    const auto unfix = [d](SANE_Word w) { return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(w) : double(w); };
    if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        for (SANE_Int i = 1; i <= d->constraint.word_list[0]; ++i)
            offered << int(std::lround(unfix(d->constraint.word_list[i])));
    } else if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
        const double low = unfix(d->constraint.range->min);
        const double high = unfix(d->constraint.range->max);
        const double step = unfix(d->constraint.range->quant);
        for (int dpi : UsualResolutions) {
            const bool onStep = step <= 0 || std::fmod(dpi - low, step) < 1e-6;
            if (dpi >= low && dpi <= high && onStep)
                offered << dpi;
        }
        if (offered.isEmpty())
            offered << int(std::lround(high));
    } else {
        offered << resolution();
    }
    return offered;
}

int SaneScanner::resolution() const
{
    const auto o = option(SANE_NAME_SCAN_RESOLUTION);
    return o ? int(std::lround(number(*o))) : 0;
}

void SaneScanner::setResolution(int dpi)
{
    if (const auto o = option(SANE_NAME_SCAN_RESOLUTION))
        setNumber(*o, dpi);
}

ScanArea SaneScanner::bed() const
{
    ScanArea bed;
    const auto extent = [this](const char* name, double& low, double& high) {
        const auto o = option(name);
        if (!o || o->descriptor->constraint_type != SANE_CONSTRAINT_RANGE)
            return;
        const SANE_Range* r = o->descriptor->constraint.range;
        const bool fixed = o->descriptor->type == SANE_TYPE_FIXED;
        low = fixed ? SANE_UNFIX(r->min) : r->min;
        high = fixed ? SANE_UNFIX(r->max) : r->max;
    };
    double unused = 0;
    extent(SANE_NAME_SCAN_TL_X, bed.left, unused);
    extent(SANE_NAME_SCAN_TL_Y, bed.top, unused);
    extent(SANE_NAME_SCAN_BR_X, unused, bed.right);
    extent(SANE_NAME_SCAN_BR_Y, unused, bed.bottom);
    return bed;
}

ScanArea SaneScanner::area() const
{
    ScanArea area;
    const auto value = [this](const char* name) {
        const auto o = option(name);
        return o ? number(*o) : 0.0;
    };
    area.left = value(SANE_NAME_SCAN_TL_X);
    area.top = value(SANE_NAME_SCAN_TL_Y);
    area.right = value(SANE_NAME_SCAN_BR_X);
    area.bottom = value(SANE_NAME_SCAN_BR_Y);
    return area;
}

void SaneScanner::setArea(const ScanArea& area)
{
    // Corners in the order that keeps top-left before bottom-right whatever the old area was.
    const std::pair<const char*, double> corners[] = {{SANE_NAME_SCAN_TL_X, area.left},
                                                      {SANE_NAME_SCAN_TL_Y, area.top},
                                                      {SANE_NAME_SCAN_BR_X, area.right},
                                                      {SANE_NAME_SCAN_BR_Y, area.bottom}};
    for (const auto& [name, value] : corners)
        if (const auto o = option(name))
            setNumber(*o, value);
}

QString SaneScanner::areaUnit() const
{
    const auto o = option(SANE_NAME_SCAN_BR_X);
    return o && o->descriptor->unit == SANE_UNIT_PIXEL ? QStringLiteral("px") : QStringLiteral("mm");
}

void SaneScanner::setOption(const QString& name, const QString& value)
{
    const auto o = option(name.toUtf8().constData());
    if (!o)
        throw RuntimeError::of(Err::SubscriptOutOfRange);
    switch (o->descriptor->type) {
    case SANE_TYPE_BOOL: {
        if (value != QLatin1String("true") && value != QLatin1String("false"))
            throw RuntimeError::of(Err::TypeMismatch);
        SANE_Word flag = value == QLatin1String("true") ? SANE_TRUE : SANE_FALSE;
        control(*o, &flag);
        break;
    }
    case SANE_TYPE_INT:
    case SANE_TYPE_FIXED: {
        bool ok = false;
        const double n = value.toDouble(&ok);
        if (!ok)
            throw RuntimeError::of(Err::TypeMismatch);
        setNumber(*o, n);
        break;
    }
    case SANE_TYPE_STRING: {
        QByteArray text = value.toUtf8();
        text.resize(qMax<qsizetype>(o->descriptor->size, text.size() + 1), '\0');
        control(*o, text.data());
        break;
    }
    default: throw RuntimeError::of(Err::TypeMismatch);
    }
}

void SaneScanner::cancel()
{
    m_cancelled = true;
    sane_cancel(handleOf(m_handle));
}

std::optional<QImage> SaneScanner::scan(const Progress& progress)
{
    m_cancelled = false;
    SANE_Handle handle = handleOf(m_handle);
    // Whatever way the scan ends, the device is left ready for the next one.
    struct EndScan {
        SANE_Handle handle;
        ~EndScan() { sane_cancel(handle); }
    } endScan{handle};

    QImage picture;
    qint64 done = 0;
    qint64 expected = 0;
    for (;;) {
        if (m_cancelled)
            return std::nullopt;
        const SANE_Status started = sane_start(handle);
        if (started == SANE_STATUS_CANCELLED || m_cancelled)
            return std::nullopt;
        if (started != SANE_STATUS_GOOD)
            throw deviceError(started);
        SANE_Parameters p{};
        const SANE_Status measured = sane_get_parameters(handle, &p);
        if (measured != SANE_STATUS_GOOD)
            throw deviceError(measured);
        if (!supported(p))
            throw RuntimeError{Err::DeviceIO, QStringLiteral("Unsupported picture format")};
        const bool single = p.format == SANE_FRAME_RED || p.format == SANE_FRAME_GREEN || p.format == SANE_FRAME_BLUE;
        const qint64 frameBytes = p.lines > 0 ? qint64(p.bytes_per_line) * p.lines : 0;
        // A three-pass scan sends three frames of one size.
        if (done == 0)
            expected = single ? frameBytes * 3 : frameBytes;
        const FrameReader reader{handle, m_cancelled, progress, done, expected};
        std::optional<qint64> read;
        int lines = 0;
        if (!single && p.depth == 8 && p.lines > 0) {
            picture = PixelBuffer::allocate(QSize(p.pixels_per_line, p.lines), QImage::Format_RGB32,
                                             PixelBuffer::Pages::Present);
            if (picture.isNull())
                picture = QImage(p.pixels_per_line, p.lines, QImage::Format_RGB32);
            RowWriter writer(picture, p.bytes_per_line, p.format == SANE_FRAME_RGB);
            read = reader.read([&writer](const uchar* data, qint64 length) { writer.take(data, length); });
            lines = writer.rows();
            if (read && lines > 0 && lines < picture.height())
                picture = picture.copy(0, 0, picture.width(), lines);
        } else {
            QByteArray raw;
            raw.reserve(frameBytes);
            read = reader.read([&raw](const uchar* data, qint64 length) {
                raw.append(reinterpret_cast<const char*>(data), length);
            });
            lines = int(raw.size() / p.bytes_per_line);
            if (read && lines > 0)
                merge(picture, raw, p, lines);
        }
        if (!read)
            return std::nullopt;
        if (lines <= 0)
            throw RuntimeError{Err::DeviceIO, QStringLiteral("The scanner sent no picture")};
        done += *read;
        if (p.last_frame)
            break;
    }
    if (m_cancelled)
        return std::nullopt;
    return picture;
}

} // namespace tessaly
