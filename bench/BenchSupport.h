#pragma once

// What the picture benchmarks share: a photograph-like JPEG and a timer around one decode.

#include <QElapsedTimer>
#include <QImage>
#include <QImageWriter>
#include <QString>

#include <algorithm>

namespace tessaly::bench {

// Gradients with noise, so the JPEG is about as hard to decode as a photograph.
inline void writePhotoJpeg(const QString& path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 seed = 2463534242u;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            const int noise = int(seed & 31) - 16;
            line[x] = qRgb(std::clamp(x * 255 / width + noise, 0, 255), std::clamp(y * 255 / height + noise, 0, 255),
                           std::clamp((x + y) % 512 / 2 + noise, 0, 255));
        }
    }
    QImageWriter writer(path, "JPEG");
    writer.setQuality(90);
    if (!writer.write(image))
        qFatal("cannot write %s", qPrintable(path));
}

// Milliseconds of one call that returns a picture; an empty picture ends the benchmark.
template <typename F> double milliseconds(F&& run)
{
    QElapsedTimer timer;
    timer.start();
    const QImage result = run();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (result.isNull())
        qFatal("nothing decoded");
    return ms;
}

} // namespace tessaly::bench
