#pragma once

// The benchmarks' 24-megapixel test pictures.

#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

#include <algorithm>
#include <cmath>

namespace bench {

constexpr int Width = 6000;
constexpr int Height = 4000;

// Photo-like content: smooth shading, edges at several scales and a little sensor noise, so the
// JPEG files and the PDF are about as large as with a camera picture.
inline QImage photo(int seed)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QRandomGenerator noise(seed);
    for (int y = 0; y < Height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < Width; ++x) {
            const double u = x / double(Width), v = y / double(Height);
            const double shade = 0.5 + 0.25 * std::sin(6.0 * u + seed) * std::cos(4.0 * v);
            const double detail = 0.08 * std::sin(90.0 * u * (1 + v)) + 0.04 * std::sin(400.0 * v + 3 * u);
            const int grain = int(noise.bounded(25)) - 12;
            const auto channel = [&](double tint) {
                return std::clamp(int(255 * (shade * tint + detail)) + grain, 0, 255);
            };
            line[x] = qRgb(channel(1.1), channel(0.9 + 0.2 * u), channel(0.7 + 0.4 * v));
        }
    }
    return image;
}

// Quality 92, as a camera saves its pictures.
inline bool writeJpeg(const QImage& image, const QString& path)
{
    QImageWriter writer(path, "JPEG");
    writer.setQuality(92);
    return writer.write(image);
}

// A cover's two pictures, front.jpg and back.jpg in `dir`; empty names, said on stderr, when they
// cannot be written.
struct CoverPictures {
    QString front;
    QString back;
};
inline CoverPictures writeCoverPictures(const QTemporaryDir& dir)
{
    const CoverPictures pictures{dir.filePath("front.jpg"), dir.filePath("back.jpg")};
    if (writeJpeg(photo(1), pictures.front) && writeJpeg(photo(2), pictures.back))
        return pictures;
    std::fprintf(stderr, "cannot write the test pictures\n");
    return {};
}

} // namespace bench
