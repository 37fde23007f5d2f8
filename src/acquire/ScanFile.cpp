/*
 * Writes and reads pictures as uncompressed 32-bit top-down BMP files, so the pixel data is the
 * RGB32 memory of the image unchanged. load() reads that exact layout straight into a PixelBuffer
 * picture and hands any other file to PictureFile::load. prepare() checks the folder and creates
 * or truncates the file before use.
 */
#include "acquire/ScanFile.h"

#include "imaging/PixelBuffer.h"
#include "base/RuntimeError.h"
#include "imaging/PictureFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>
#include <limits>

namespace tessaly::ScanFile {

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr int HeadersSize = FileHeaderSize + InfoHeaderSize;
// Headers padded to 64 bytes; a file in exactly this layout reads back without conversion.
constexpr int DataOffset = 64;

template <typename T>
void put(char* at, T value)
{
    qToLittleEndian(value, at);
}

template <typename T>
T get(const char* at)
{
    return qFromLittleEndian<T>(at);
}

// The image in our own layout, or a null image when the file is laid out otherwise.
QImage loadOwnLayout(QFile& file)
{
    char header[HeadersSize];
    if (file.read(header, HeadersSize) != HeadersSize || header[0] != 'B' || header[1] != 'M')
        return {};
    const qint32 width = get<qint32>(header + 18);
    const qint32 height = get<qint32>(header + 22);
    // Each field the writer sets must match: offset 64, a 40-byte info header, one plane, 32 bits,
    // no compression, positive width and negative height, each below 2^20.
    const bool ownLayout = get<quint32>(header + 10) == DataOffset && get<quint32>(header + 14) == InfoHeaderSize &&
                           get<quint16>(header + 26) == 1 && get<quint16>(header + 28) == 32 &&
                           get<quint32>(header + 30) == 0 && width > 0 && height < 0 && height > -(1 << 20) &&
                           width < (1 << 20);
    if (!ownLayout)
        return {};
    const qint64 bytes = qint64(width) * -qint64(height) * 4;
    // The size must be the offset plus the pixels, as 64 + 20,000 bytes for 100 by 50; anything
    // else goes to the general loader.
    if (file.size() != DataOffset + bytes)
        return {};
    QImage picture = PixelBuffer::allocate(QSize(width, -height), QImage::Format_RGB32, PixelBuffer::Pages::Present);
    // Pixels are read straight into the image's memory; a short read falls back to the general
    // loader.
    if (picture.isNull() || !file.seek(DataOffset) ||
        file.read(reinterpret_cast<char*>(picture.bits()), bytes) != bytes)
        return {};
    picture.setDotsPerMeterX(get<qint32>(header + 38));
    picture.setDotsPerMeterY(get<qint32>(header + 42));
    return picture;
}

// The headers of a picture's file, checked for size and for the folder it goes into.
QByteArray headers(const QString& path, int width, int height, int dotsPerMeter)
{
    const qint64 bytes = qint64(width) * height * 4;
    // The BMP size field is 32 bits, so a file that would exceed it throws Overflow before
    // anything is written.
    if (DataOffset + bytes > std::numeric_limits<quint32>::max())
        throw RuntimeError::of(Err::Overflow);
    if (!QFileInfo(path).absoluteDir().exists())
        throw RuntimeError::of(Err::PathNotFound);
    QByteArray header(DataOffset, '\0');
    char* at = header.data();
    at[0] = 'B';
    at[1] = 'M';
    put<quint32>(at + 2, quint32(DataOffset + bytes));
    put<quint32>(at + 10, DataOffset);
    put<quint32>(at + 14, InfoHeaderSize);
    put<qint32>(at + 18, width);
    // A negative height stores rows top first, the order of QImage's scan lines.
    put<qint32>(at + 22, -height);
    put<quint16>(at + 26, 1);
    put<quint16>(at + 28, 32);
    put<quint32>(at + 34, quint32(bytes));
    put<qint32>(at + 38, dotsPerMeter);
    put<qint32>(at + 42, dotsPerMeter);
    return header;
}

} // namespace

void prepare(const QString& path)
{
    if (!QFileInfo(path).absoluteDir().exists())
        throw RuntimeError::of(Err::PathNotFound);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw RuntimeError::of(Err::PathFileAccess);
}

void write(const QImage& source, const QString& path)
{
    const QImage picture = source.convertToFormat(QImage::Format_RGB32);
    const QByteArray header = headers(path, picture.width(), picture.height(), picture.dotsPerMeterX());
    const qint64 bytes = qint64(picture.width()) * picture.height() * 4;
    QFile file(path);
    // RGB32 rows are whole 32-bit words, so the bitmap's rows are the picture's memory as it is.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) &&
                         file.write(header) == DataOffset &&
                         file.write(reinterpret_cast<const char*>(picture.constBits()), bytes) == bytes;
    // A failed write or flush removes the partial file before throwing, so no truncated picture is
    // left behind.
    if (!written || !file.flush()) {
        file.close();
        file.remove();
        throw RuntimeError::of(Err::PathFileAccess);
    }
}

QImage load(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QImage picture = loadOwnLayout(file);
        if (!picture.isNull())
            return picture;
    }
    return PictureFile::load(path);
}

} // namespace tessaly::ScanFile
