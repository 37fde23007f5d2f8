#include "imaging/PictureFile.h"

#include "base/RuntimeError.h"
#include "imaging/CImageInfo.h"
#include "imaging/JpegDecoder.h"
#include "imaging/MetafilePlugin.h"
#include "imaging/PictureLimits.h"
#include "imaging/PictureOrientation.h"
#include "imaging/PixelBuffer.h"
#include "imaging/StreamCheck.h"
#include "imaging/WatchedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace tessaly::PictureFile {

namespace {

// Qt's default of 256 MB refuses a 600 dpi A4 scan; this admits 100 megapixels in ARGB32
// (400 MB) with room to spare while a header claiming billions of pixels is still refused.
constexpr int AllocationLimitMb = 1024;
// ImageMagick sizes a placeable metafile as its header's extent / its units per inch x the
// density, 72 dpi unless told, and stretches the drawing over that. We ask for the logical
// screen resolution at which metafiles have always been shown: one inch is 96 pixels.
// (A metafile without the placeable header has no units; ImageMagick guesses them.)
constexpr int MetafileDpi = 96;
constexpr int JpegQuality = 90;

const char* const PictureExtensions[] = {".bmp", ".gif", ".jpg", ".jpeg", ".wmf"};

RuntimeError invalidPicture()
{
    return RuntimeError::of(Err::InvalidPicture);
}

bool isQtPicture(const QByteArray& format)
{
    return format == "bmp" || format == "jpeg" || format == "jpg" || format == "gif" || format == "png";
}

// Formats whose plugins read vector drawings or several-megabyte text are no cover pictures.
bool isOtherPicture(const QByteArray& format)
{
    return !format.isEmpty() && format != "svg" && format != "svgz";
}

QImage opaque(QImage image)
{
    if (!image.hasAlphaChannel())
        return std::move(image).convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    if (flat.isNull())
        throw invalidPicture();
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, image);
    return flat;
}

// Qt's BMP reader reports a top-down bitmap's height as the file stores it: negative.
QSize declaredSize(QImageReader& reader, const QByteArray& format)
{
    const QSize size = reader.size();
    return format == "bmp" ? QSize(size.width(), std::abs(size.height())) : size;
}

bool isMetafile(const QString& path, QFile& file)
{
    static const QByteArray placeableKey("\xD7\xCD\xC6\x9A", 4);
    return path.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive) ||
           (file.seek(0) && file.peek(4) == placeableKey);
}

QImage loadMetafile(QFile& file)
{
    file.seek(0);
    return opaque(MetafilePlugin::render(file.readAll(), MetafileDpi));
}

const char* writeFormat(const QString& path)
{
    const auto endsWith = [&path](const char* ext) {
        return path.endsWith(QLatin1String(ext), Qt::CaseInsensitive);
    };
    if (endsWith(".bmp"))
        return "BMP";
    if (endsWith(".jpg") || endsWith(".jpeg"))
        return "JPEG";
    if (endsWith(".png"))
        return "PNG";
    return nullptr;
}

// A photograph's file is megabytes: read into memory of large pages, it costs a few page faults
// instead of thousands. Read as usual when that memory cannot be had.
class WholeFile {
public:
    explicit WholeFile(QFile& file)
        : m_memory(PixelBuffer::allocateBytes(file.size()))
    {
        const qint64 size = file.size();
        if (m_memory && file.read(m_memory.get(), size) == size)
            m_bytes = QByteArray::fromRawData(m_memory.get(), size);
        else if (file.seek(0))
            m_bytes = file.readAll();
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    std::shared_ptr<char> m_memory;
    QByteArray m_bytes;
};

} // namespace

QImage loadStretched(const QString& path, const QSize& size)
{
    const QImage picture = load(path, size);
    return picture.size() == size ? picture : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage load(const QString& path, const QSize& printSize)
{
    WatchedFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw RuntimeError::of(file.exists() ? Err::PathFileAccess : Err::FileNotFound);

    QImageReader::setAllocationLimit(AllocationLimitMb);
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    // Every decoder's picture is turned upright by the one function below, whatever the plugin's default.
    reader.setAutoTransform(false);
    const QByteArray format = reader.format();
    // The plugin reads the tag with the header it reads anyway: no second pass over the file. A tag
    // that is damaged, loops or names no orientation reads as none.
    PictureOrientation::Transformations orientation = QImageIOHandler::TransformationNone;
    if (isQtPicture(format) || isOtherPicture(format)) {
        // The size the header declares bounds what the decoder may allocate, and how much of the
        // file it may read: a header lies near the start, the rest within what its pixels can need.
        file.setLimit(PictureLimits::MetadataBytes);
        const QSize declared = declaredSize(reader, format);
        // Some plugins (Apple icons) learn the size only by decoding: the allocation limit bounds
        // those, and the picture is checked once decoded.
        const bool undeclared = !declared.isValid() && isOtherPicture(format);
        if (!undeclared && !PictureLimits::acceptable(declared))
            throw invalidPicture();
        file.setLimit(undeclared ? PictureLimits::fileBytes(PictureLimits::MaxSize) : PictureLimits::fileBytes(declared));
        orientation = reader.transformation();
    }
    if (format == "jpeg" || format == "jpg") {
        file.seek(0);
        const WholeFile whole(file);
        // The printed size is the upright one: a picture lying on its side shrinks to the sides swapped.
        return PictureOrientation::upright(
            JpegDecoder::decode(whole.bytes(), PictureOrientation::turnedSize(printSize, orientation)), orientation);
    }
    if (isQtPicture(format)) {
        if (format == "gif" || format == "bmp") {
            file.seek(0);
            const QByteArray data = file.readAll();
            if (!(format == "gif" ? StreamCheck::gifComplete(data) : StreamCheck::bmpComplete(data)))
                throw invalidPicture();
            file.seek(0);
            reader.setDevice(&file);
        }
        file.resetWatch();
        QImage image;
        if (!reader.read(&image) || file.endedEarly(format))
            throw invalidPicture();
        return PictureOrientation::upright(opaque(std::move(image)), orientation);
    }
    if (isOtherPicture(format)) {
        QImage image;
        if (!reader.read(&image) || !PictureLimits::acceptable(image.size()))
            throw invalidPicture();
        return PictureOrientation::upright(opaque(std::move(image)), orientation);
    }
    if (isMetafile(path, file)) {
        if (file.size() > PictureLimits::MaxMetafileBytes)
            throw invalidPicture();
        return loadMetafile(file);
    }
    throw invalidPicture();
}

QString save(const QImage& image, const QString& path)
{
    QString target = path;
    const char* format = writeFormat(path);
    if (!format) {
        target += QLatin1String(".bmp");
        format = "BMP";
    }
    if (!QFileInfo(target).absoluteDir().exists())
        throw RuntimeError::of(Err::PathNotFound);

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        throw RuntimeError::of(Err::PathFileAccess);
    QImageWriter writer(&file, format);
    if (qstrcmp(format, "JPEG") == 0)
        writer.setQuality(JpegQuality);
    if (!writer.write(image) || !file.commit())
        throw RuntimeError::of(Err::PathFileAccess);
    return target;
}

QString saveFilter()
{
    return QStringLiteral("Windows Bitmap (*.bmp);;JPEG (*.jpg *.jpeg);;PNG (*.png)");
}

QString openFilter()
{
    return QStringLiteral("Covers\\Labels (*.bmp,*.jpg,*.jpeg,*.gif,*.wmf) (*.bmp *.jpg *.jpeg *.gif *.wmf)");
}

QStringList readablePatterns()
{
    QStringList patterns;
    for (const char* ext : PictureExtensions)
        patterns << QLatin1Char('*') + QLatin1String(ext);
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString pattern = QStringLiteral("*.") + QString::fromLatin1(format).toLower();
        if (isOtherPicture(format) && !patterns.contains(pattern))
            patterns << pattern;
    }
    return patterns;
}

QString allPicturesFilter(const QString& allPicturesText)
{
    return allPicturesText + QStringLiteral(" (") + readablePatterns().join(QLatin1Char(' ')) + QLatin1Char(')');
}

bool isReadableName(const QString& fileName)
{
    const QStringList patterns = readablePatterns();
    return std::any_of(patterns.begin(), patterns.end(), [&fileName](const QString& pattern) {
        return fileName.endsWith(pattern.mid(1), Qt::CaseInsensitive);
    });
}

QString infoLineFromDecoder(const QString& path, const QImage& decoded)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = PictureOrientation::turnedSize(reader.size(), reader.transformation());
    // No image plugin sizes a metafile: its line comes from the picture the metafile plug-in drew.
    if (!size.isValid())
        return infoLine(decoded);
    // The plugins report the decoded format, not the file's; 32-bit means it carries alpha.
    const QImage::Format format = reader.imageFormat();
    const int depth = format == QImage::Format_Invalid ? 24 : QImage::toPixelFormat(format).bitsPerPixel();
    return QStringLiteral("%1x%2  %3bit").arg(size.width()).arg(size.height()).arg(depth);
}

QString picturesFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo::exists(pictures) ? pictures : QDir::homePath();
}

QString infoLine(const CImageInfo& info)
{
    return QStringLiteral("%1x%2  %3bit").arg(info.Width()).arg(info.Height()).arg(int(info.Depth()));
}

QString infoLine(const QImage& picture)
{
    const int depth = picture.format() == QImage::Format_Mono || picture.format() == QImage::Format_MonoLSB ? 1
                      : picture.isGrayscale() && picture.depth() <= 8                                    ? 8
                      : picture.hasAlphaChannel()                                                         ? 32
                                                                                                          : 24;
    return QStringLiteral("%1x%2  %3bit").arg(picture.width()).arg(picture.height()).arg(depth);
}

} // namespace tessaly::PictureFile
