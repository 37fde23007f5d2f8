#pragma once

// Pictures as file bytes, written in memory by Qt's writers or by ImageMagick.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QStringList>

namespace tessaly::test {

// quality -1: the writer's own default.
inline QByteArray encoded(const QImage& image, const char* format, bool progressive = false, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

// ImageMagick writes what Qt cannot: GIF, CMYK JPEG and RLE bitmaps.
inline QByteArray converted(const QByteArray& png, const QStringList& options, const QString& target)
{
    QProcess convert;
    convert.start(QStringLiteral("convert"), QStringList{"png:-"} + options + QStringList{target + ":-"});
    convert.write(png);
    convert.closeWriteChannel();
    convert.waitForFinished(60000);
    return convert.readAllStandardOutput();
}

} // namespace tessaly::test
